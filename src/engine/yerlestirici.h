// The placement core's stand-alone multi-sheet placer: part records with
// counts onto identical rectangular sheets, trying copy orders for a time
// budget, and its result record with sheet use. The nesting engine drives
// the shapes, cache and sheet state of engine/yerlestirme.h itself and does
// not use this placer.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/yerlestirme.h"

namespace velmorak {

// One placed copy of a result: part index, angle in degrees and the shift in
// mm such that yerlestirme::donustur(part points, aci, x, y) puts the part in
// its place on the sheet.
struct SonucYerlesim {
    TurId tur_id = 0;
    double aci = 0.0;
    double x = 0.0;
    double y = 0.0;
};

using PaylasilanParcalar = std::vector<std::shared_ptr<Parca>>;

class YerlestirmeSonucu {
public:
    YerlestirmeSonucu(std::vector<std::vector<SonucYerlesim>> plakalar, std::vector<TurId> yerlesmeyenler,
                      double plaka_g, double plaka_y, PaylasilanParcalar parcalar);

    std::size_t plaka_sayisi() const { return plakalar.size(); }
    // Percent of the whole sheet covered by the net part areas. An index
    // outside the sheets or a sheet of zero area throws DegerHatasi.
    double plaka_kullanimi(std::size_t i) const;
    double ortalama_kullanim() const;

    std::vector<std::vector<SonucYerlesim>> plakalar;
    std::vector<TurId> yerlesmeyenler;
    double plaka_genislik = 0.0;
    double plaka_yukseklik = 0.0;
    PaylasilanParcalar parcalar;
};

// Angles for a rotation choice text ("0/90/180/270", "0/180",
// "Sabit (döndürme yok)", "15° adım"; anything else: the four right angles).
std::vector<double> aci_listesi(const std::string& secenek);

class Yerlestirici {
public:
    using Puan = std::array<Tam, 3>;
    // (score, sheet states, part indices of the copies not placed)
    struct Deneme {
        Puan puan{};
        std::vector<std::shared_ptr<Plaka>> plakalar;
        std::vector<TurId> yerlesmeyen;
    };
    using Ilerleme = std::function<void(int deneme_no, const YerlestirmeSonucu& en_iyi)>;

    // Throws DegerHatasi for a sheet size or clearance that is not a finite
    // number and for a sheet of zero or negative size.
    Yerlestirici(PaylasilanParcalar parcalar, double plaka_g, double plaka_y,
                 std::optional<int> plaka_adedi = std::nullopt, double kenar_payi = 10.0,
                 double parca_araligi = 5.0, std::vector<double> acilar = {0, 90, 180, 270});

    YerlestirmeSonucu calistir(double sure_sn = 10.0, const Ilerleme& ilerleme = nullptr);

    static Puan _puan(const std::vector<std::shared_ptr<Plaka>>& plakalar,
                      const std::vector<TurId>& yerlesmeyen);
    // Places one order. A stop leaves the remaining copies in the not-placed
    // list, so every copy of the order is accounted for.
    Deneme _yerlestir(const std::vector<TurId>& sira);
    bool _plakaya_koy(Plaka& plaka, TurId tur_id);
    YerlestirmeSonucu _sonuca_cevir(const std::optional<Deneme>& en_iyi) const;

    PaylasilanParcalar parcalar;
    double plaka_g = 0.0;
    double plaka_y = 0.0;
    std::optional<int> plaka_adedi;
    std::vector<double> acilar;
    std::atomic<bool> durdur{false};
    SekilHaritasi sekiller;
    IcBolge ic_bolge;
    NfpOnbellek onbellek{sekiller};
};

}  // namespace velmorak
