/*
 * Flattens a cutting plan into head moves and lets a player address a point of the path as a share
 * between 0 and 1 of its total length. sim_hazirla builds the record; its hareketler and birikimli
 * lists run index for index, and sim_adim_hedefi relies on that. sim_kare keeps no state of its
 * own: the caller passes in the old share and the pause shares and stores the share that comes
 * back. yol_durum_metni stands apart and only formats totals.
 */
#include "nest_window/simulasyon.h"
#include "core/dil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmorak::nest {

double yol_uzunlugu(const Nokta_listesi& n) {
    double s = 0.0;
    for (std::size_t i = 1; i < n.size(); ++i) s += std::hypot(n[i].x - n[i - 1].x, n[i].y - n[i - 1].y);
    return s;
}

SimulasyonKaydi sim_hazirla(std::shared_ptr<const KesimPlani> plan) {
    SimulasyonKaydi s;
    s.plan = plan;
    // The shorter list sets the count, so a step without a matching rapid move is left out.
    const std::size_t n = std::min(plan->adimlar.size(), plan->bos_hareketler.size());
    for (std::size_t i = 0; i < n; ++i) {
        const KonturAdimi& a = plan->adimlar[i];
        const BosHareket& b = plan->bos_hareketler[i];
        s.hareketler.push_back({"bos", {b.first, b.second}});
        const std::string tip = a.isaretleme ? (a.tip == "tabaka" ? "tabaka" : "isaret") : "kesim";
        for (Nokta_listesi& p : a.kesim_parcalari()) s.hareketler.push_back({tip, std::move(p)});
        if (!a.isaretleme) s.hareketler.push_back({"delme", {a.delme}});
        if (a.duraklama) s.hareketler.push_back({"dur", {a.bitis()}});
    }
    double toplam = 0.0;
    std::vector<double> duraklar;
    for (const SimHareketi& h : s.hareketler) {
        const double uz = yol_uzunlugu(h.noktalar);
        s.birikimli.emplace_back(toplam, uz);
        toplam += uz;
        if (h.tip == "dur") duraklar.push_back(toplam);
    }
    // The floor keeps the divisions by toplam defined for a plan without length.
    s.toplam = std::max(toplam, 0.000001);
    for (double d : duraklar) s.duraklar.push_back(d / s.toplam);
    return s;
}

SimKare sim_kare(double eski, double hiz, const std::vector<double>& duraklar) {
    if (hiz == 0.0 || !std::isfinite(hiz)) hiz = 1.0;
    SimKare k;
    double yeni = eski + 0.004 * hiz;
    std::vector<double> gecilen;
    // The small margin lets playback leave a pause: from 0.498 at speed 1 the frame reaches 0.502
    // and stops on 0.5, and the next frame starts at 0.5 and no longer counts it.
    for (double d : duraklar)
        if (eski < d - 0.000000001 && d - 0.000000001 <= yeni) gecilen.push_back(d);
    if (!gecilen.empty() && yeni < 1.0) {
        yeni = gecilen.front();
        k.durdu = true;
        k.duraklamada = true;
    }
    if (yeni >= 1.0) {
        yeni = 1.0;
        k.durdu = true;
    }
    k.konum = yeni;
    return k;
}

double sim_adim_hedefi(const SimulasyonKaydi& s, double konum, int yon) {
    const double sinir = konum * s.toplam;
    std::vector<double> uclar;
    for (std::size_t i = 0; i < s.hareketler.size(); ++i) {
        const std::string& t = s.hareketler[i].tip;
        if (t == "kesim" || t == "isaret" || t == "tabaka")
            uclar.push_back(s.birikimli[i].first + s.birikimli[i].second);
    }
    std::sort(uclar.begin(), uclar.end());
    uclar.erase(std::unique(uclar.begin(), uclar.end()), uclar.end());
    double hedef;
    // With ends at 100 and 250 of 300 mm and the head at 100, forward gives 250 / 300, while back
    // finds no earlier end and gives 0.
    if (yon > 0) {
        hedef = s.toplam;
        for (double u : uclar)
            if (u > sinir + 0.000001) {
                hedef = u;
                break;
            }
    } else {
        hedef = 0.0;
        for (double u : uclar)
            if (u < sinir - 0.000001) hedef = u;
    }
    return hedef / s.toplam;
}

std::string yol_durum_metni(const PlanToplamlari& t, double sure_sn, int giris_uyarisi, int kesilmeyen) {
    // Minutes and seconds are cut down, not rounded: 125.9 s gives 2 and 5.
    const double dk = std::floor(sure_sn / 60.0);
    const long long sn = static_cast<long long>(std::fmod(sure_sn, 60.0));
    auto iki = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.2f", v);
        return std::string(b);
    };
    char d[32];
    std::snprintf(d, sizeof d, "%.0f", dk);
    // Each piece in the language shown, joined after.
    std::string s = t_doldur("Kesim {0} m • {1} delme • boş hareket {2} m • süre {3} dk {4} sn",
                             {iki(t.kesim_mm / 1000.0), std::to_string(t.delme), iki(t.bos_mm / 1000.0), d,
                              std::to_string(sn)});
    if (giris_uyarisi > 0) s += t_doldur(" • ⚠ {0} konturda giriş sığmadı", {std::to_string(giris_uyarisi)});
    if (kesilmeyen > 0) s += t_doldur(" • ⚠ {0} kontur telafiyle kayboluyor, kesilmez", {std::to_string(kesilmeyen)});
    return s;
}

}  // namespace velmorak::nest
