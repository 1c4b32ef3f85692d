// The part-information table: a window beside the nesting window with one
// row per part type (tick, name, priority, remaining / planned, 180°-only,
// mirror ban, inside ban, kerf, drawing path), a search, a form with a
// preview to edit name, quantity and priority, and buttons to tick, invert,
// export and complete. It edits the job it opened with and refuses to act
// once the nesting window holds another job.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/sayi_kutusu.h"
#include "model/nest_model.h"
#include "tk/tk.h"

namespace velmorak::nest {

class NestPenceresi;

class ParcaBilgisi {
public:
    static const std::vector<std::string>& SUTUNLAR();
    static const std::vector<std::string>& BASLIK();
    static const std::vector<int>& GEN();

    explicit ParcaBilgisi(NestPenceresi& n);
    ~ParcaBilgisi();
    ParcaBilgisi(const ParcaBilgisi&) = delete;
    ParcaBilgisi& operator=(const ParcaBilgisi&) = delete;

    NestPenceresi& n;
    std::shared_ptr<Is> is_;  // the job the table opened with
    tk::Yorumlayici& y;
    std::string pen, tv, resim, ara_giris;
    tk::Degisken<std::string> ara, ozellik_ad, ozellik_adet, ozellik_oncelik;

    void _listele();
    void _secildi();
    void _ozellik_uygula();
    void _cift(const tk::Olay& e);
    void _sec(std::optional<bool> deger);
    void _disa();
    void _tamamla();
    bool acik() const;
    // The rows' cell values, by row (the tests read them).
    std::vector<std::vector<std::string>> satirlar() const;

private:
    // False (with a message) when the nesting window holds another job now.
    bool _is_ayni();
    std::vector<int> _secili() const;
    std::unique_ptr<dialogs::SayiKutusu> adet_kutusu_, oncelik_kutusu_;
    std::optional<tk::Resim> _img;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// Opens one more table of the window (the window keeps it until it closes).
ParcaBilgisi& parca_bilgisi_ac(NestPenceresi& n);

}  // namespace velmorak::nest
