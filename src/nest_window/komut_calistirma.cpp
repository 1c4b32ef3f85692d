// Nesting runs, the automatic nest window, the nest task and plate change: their entries in the window's command table.
#include <cstdlib>

#include "dialogs/otomatik_yuva.h"
#include "dialogs/yuva_gorevi.h"
#include "nest_window/calistirici.h"
#include "nest_window/calistirma_isleri.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "standard_parts/standart_diyalog.h"

namespace velmorak::nest {

namespace {

// "tur:adet" arguments from position `bas` on; others are skipped.
Kalanlar kalan_argumanlari(const KomutArg& arg, std::size_t bas) {
    Kalanlar k;
    for (std::size_t i = bas; i < arg.size(); ++i) {
        const std::size_t p = arg[i].find(':');
        if (p == std::string::npos) continue;
        try {
            const int t = std::stoi(arg[i].substr(0, p));
            const int a = std::stoi(arg[i].substr(p + 1));
            if (t >= 0 && a > 0) k[t] = a;
        } catch (const std::exception&) {
        }
    }
    return k;
}

}  // namespace

void calistirma_komutlarini_kaydet() {
    auto& t = pencere_komutlari();
    t["_dizilim"] = [](NestPenceresi& n, const KomutArg& a) {
        const std::string mod = arg_metin(a, 0);
        dizilim(n, mod.empty() ? std::nullopt : std::optional<std::string>(mod), arg_metin(a, 1, "oto"));
    };
    t["_bosluklari_doldur"] = [](NestPenceresi& n, const KomutArg&) { bosluklari_doldur(n); };
    t["_levhayi_yeniden_diz"] = [](NestPenceresi& n, const KomutArg&) { levhayi_yeniden_diz(n); };
    t["_paneli_doldur"] = [](NestPenceresi& n, const KomutArg& a) {
        std::vector<int> turler;
        for (const std::string& s : a) {
            try {
                turler.push_back(std::stoi(s));
            } catch (const std::exception&) {
            }
        }
        paneli_doldur(n, turler);
    };
    // x0 y0 x1 y1 [tur:adet ...]; without counts the job's remaining copies.
    t["_bolgeye_diz"] = [](NestPenceresi& n, const KomutArg& a) {
        if (a.size() < 4) return;
        std::array<double, 4> kutu{};
        try {
            for (std::size_t i = 0; i < 4; ++i) kutu[i] = std::stod(a[i]);
        } catch (const std::exception&) {
            n.log("Bölge köşeleri sayı olmalı.", true);
            return;
        }
        std::array<double, 4> k{std::min(kutu[0], kutu[2]), std::min(kutu[1], kutu[3]), std::max(kutu[0], kutu[2]),
                                std::max(kutu[1], kutu[3])};
        if (a.size() > 4)
            bolgeye_diz(n, k, kalan_argumanlari(a, 4));
        else
            bolgeye_diz(n, k);
    };
    t["_artiksiz_diz"] = [](NestPenceresi& n, const KomutArg& a) {
        artiksiz_diz(n, a.empty() ? Kalanlar(n.is_->kalanlar()) : kalan_argumanlari(a, 0));
    };
    t["_gorev_ayarla"] = [](NestPenceresi& n, const KomutArg&) {
        if (SagPanel* s = sag_paneli(n)) s->_gorev_ayarla();
    };
    // The parts list's "Sadece bu parçayı yuvala…": the row's type becomes
    // the only selected one and goes through the automatic nest window of
    // kind "sadece" (the run nests the selected types).
    parca_komutlari()["_sadece_bu_parca"] = [](NestPenceresi& n, const KomutBaglami& b) {
        if (b.t < 0 || static_cast<std::size_t>(b.t) >= n.is_->parcalar.size()) return;
        n.liste_secili = {b.t};
        dizilim(n, std::nullopt, "sadece");
    };

    // The window's background runner for the panels' runs.
    arka_plan() = [](NestPenceresi& n, ArkaIs a) { arka_plan_baslat(n, std::move(a)); };
    // The automatic nest window of the automatic run.
    otomatik_yuva_sorusu() = [](NestPenceresi& n, int secili, const std::string& tur) {
        std::function<void()> siralama;
        if (komut_var("_siralama_ayari")) {
            NestPenceresi* np = &n;
            siralama = [np] { komut_calistir(*np, "_siralama_ayari"); };
        }
        return dialogs::otomatik_yuva(n.y, n.pen(), *n.is_, secili, tur, siralama);
    };
    // The sketch window of a shaped remnant plate in the nest task window.
    dialogs::levha_cizim_penceresi() = [](tk::Yorumlayici& y, const std::string& ust, const std::string& ad,
                                          std::optional<int> adet, const std::optional<Json>& sekil) {
        return levha_ciz_diyalogu(y, ust, ad, adet, sekil);
    };
    // The nest task window on the open job: it edits a private copy.
    gorev_penceresi() = [](NestPenceresi& n) -> std::optional<GorevSonucu> {
        GorevSonucu g{n.is_->hafif_kopya(), {}};
        NestPenceresi* np = &n;
        if (!dialogs::yuva_gorevi(n.y, n.pen(), g.is_, std::nullopt, false, &g.kaynak,
                                  [np](const std::string& m) { np->log(m, true); }))
            return std::nullopt;
        return g;
    };
    // ... and on a new job.
    nest_kancalari().yuva_gorevi = [](NestPenceresi& n, Is& is_, const std::string& onerilen_ad) {
        NestPenceresi* np = &n;
        return dialogs::yuva_gorevi(n.y, n.pen(), is_, onerilen_ad, true, nullptr,
                                    [np](const std::string& m) { np->log(m, true); });
    };
}

}  // namespace velmorak::nest
