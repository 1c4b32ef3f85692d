// The state of the free sketch editor without its widgets: corners, holes,
// locked edges, the undo list, and the arithmetic behind typed dimensions
// (edge vectors, the lock-respecting solver, corner chains and moves).
// The sketch window derives from it and adds the canvas.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "standard_parts/standart_parca.h"

namespace velmorak {

class OzelCizimCekirdek {
public:
    using Vektor = Nokta;

    // One undo step: corners, holes, closed flag and locks.
    struct Anlik {
        Nokta_listesi noktalar;
        std::vector<EskizDeligi> delikler;
        bool kapali = false;
        std::set<int> kilit;
    };
    static constexpr std::size_t AZAMI_GERI = 50;

    virtual ~OzelCizimCekirdek() = default;

    Nokta_listesi noktalar;
    std::vector<EskizDeligi> delikler;
    std::set<int> kilit;   // locked edges: edge i runs from corner i to i + 1
    bool kapali = false;
    std::string r_metni;   // text of the corner-radius box
    std::vector<Anlik> geri;

    // Undo snapshot of the four parts above; the newest 50 are kept.
    virtual void _kaydet();
    // Restores the newest snapshot; false when there is none.
    bool _geri_al_veri();

    std::vector<Vektor> _vektorler() const;
    Nokta_listesi _vektorlerden(const std::vector<Vektor>& v) const;
    // Makes edge i equal `yeni` keeping the outline closed and every locked
    // edge as it is; returns the refusal text, or nothing on success (one
    // undo snapshot, corners replaced).
    std::optional<std::string> _coz(int i, Vektor yeni, const std::set<int>& yonu_sabit = {});
    std::set<int> _zincir(int i) const;
    void _kose_tasi(int i, Nokta q, const Nokta_listesi* taban = nullptr,
                    const std::set<int>* grup = nullptr);
    // The sketch value record; DegerHatasi while the outline is open or the
    // radius text is not a number.
    EskizDegerleri degerler() const;
};

// Rounds to 4 decimals, the precision corners are stored with.
double dort_basamak(double x);

}  // namespace velmorak
