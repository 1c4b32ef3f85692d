// The live preview of a nesting run: a bar with ◀, ▶ and a line of facts
// over a black canvas that shows one sheet of the best layout found so far.
// Summaries arrive from the runner's queue on the main thread; the picture
// is drawn by a 150 ms loop at most every 0.25 s, from the latest summary.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/nest_motor_temel.h"
#include "model/nest_model.h"
#include "tk/tk.h"

namespace velmorak::nest {

class CanliOnizleme {
public:
    // Builds the frame inside `ust` (the caller packs `cerceve`).
    CanliOnizleme(tk::Yorumlayici& y, const std::string& ust, std::shared_ptr<const Is> is_);
    ~CanliOnizleme();
    CanliOnizleme(const CanliOnizleme&) = delete;
    CanliOnizleme& operator=(const CanliOnizleme&) = delete;

    // A new summary (an empty one is ignored).
    void goster(std::vector<LevhaOzeti> ozet);
    void _git(int d);
    void _isaretle() { _kirli = true; }
    void _dongu();
    void _ciz();

    // Every k-th point of a long outline (k = max(1, n / 120) above 160 points).
    static Nokta_listesi sadelestir(const Nokta_listesi& n);

    std::string cerceve, geri, ileri, bilgi, t;
    int no = 0;
    int cizim_sayisi = 0;
    const std::optional<std::vector<LevhaOzeti>>& ozet() const { return ozet_; }

private:
    struct Sade {
        const Parca* parca;
        Nokta_listesi dis;
        std::vector<Nokta_listesi> delikler;
    };
    const Sade& _sade(int tur);

    tk::Yorumlayici& y_;
    std::shared_ptr<const Is> is_;
    std::optional<std::vector<LevhaOzeti>> ozet_;
    bool _kirli = false;
    double _son = 0.0;
    std::map<int, Sade> _sekil;
    tk::Zamanlayici _dongu_is;
};

// "Levha n / N  —  c parça, %u kullanım  (g × h mm)".
std::string onizleme_bilgisi(int no, std::size_t toplam, std::size_t parca, double kullanim, double g, double h);

}  // namespace velmorak::nest
