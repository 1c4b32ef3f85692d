// The standard-part window (shape cards, the form with a live preview or the
// free sketch editor, adding parts) and the shaped remnant-sheet window. Both
// are modal: the entry functions wait until their window is closed and
// return what it made.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/nest_model.h"
#include "standard_parts/ozel_cizim.h"
#include "tk/tk.h"

namespace velmorak {

// Draws an outline with its holes into canvas `c`, fitted and centred into a
// W × H area with a margin of `pay` pixels, an optional remnant (0, 0)–(g, y)
// behind it; `noktalar` only widen the fitted box. Returns the view used.
EskizGorunumu _ciz(tk::Yorumlayici& y, const std::string& c, const Nokta_listesi& dis,
             const std::vector<Nokta_listesi>& delikler, double W, double H, double pay = 8,
             const Kalan& kalan = std::nullopt, const Nokta_listesi& noktalar = {});

// The quantity of a typed field: empty is 1, a decimal comma is accepted, cut
// towards zero; below 1 or beyond a whole number refused (DegerHatasi).
int _adet_oku(const std::string& metin);

// One open standard-part window.
class StandartParcaDiyalogu {
public:
    StandartParcaDiyalogu(tk::Yorumlayici& y, const std::string& ust, const std::vector<Stok>& stoklar = {});
    ~StandartParcaDiyalogu();
    StandartParcaDiyalogu(const StandartParcaDiyalogu&) = delete;
    StandartParcaDiyalogu& operator=(const StandartParcaDiyalogu&) = delete;

    tk::Yorumlayici& y;
    std::vector<std::shared_ptr<Parca>> eklenenler;
    std::vector<Stok> stoklar;  // the remnant sheets only
    std::string tur;
    std::string pen, kart_tuval, izgara, sag, baslik, ayar, mesaj, durum;
    std::string tuval, olcu;  // preview and size line of a table shape
    std::vector<std::pair<std::string, std::string>> kartlar;  // shape -> card, in card order
    int _sutun = 0;
    tk::Degisken<std::string> ad_var, adet_var;
    std::vector<std::pair<std::string, tk::Degisken<std::string>>> vars;
    std::unique_ptr<OzelCizim> ozel;

    std::string _kart(const std::string& tur);
    std::string kart(const std::string& tur) const;
    void _kartlari_diz();
    void sec(const std::string& tur);
    void _hata(const std::string& metin);
    void _alanlar(const std::string& tur);
    Degerler _degerler() const;
    void _onizle();
    // True when a part was added.
    bool _ekle(bool kapat = false);
    void _kapat();

private:
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

// The standard-part window over `ust`: returns the parts added, in order.
std::vector<std::shared_ptr<Parca>> standart_parca_diyalogu(tk::Yorumlayici& y, const std::string& ust,
                                                            const std::vector<Stok>& stoklar = {});

// One open shaped remnant-sheet window.
class LevhaCizim {
public:
    LevhaCizim(tk::Yorumlayici& y, const std::string& ust, const std::string& ad, std::optional<int> adet,
               const std::optional<Json>& sekil);
    ~LevhaCizim();
    LevhaCizim(const LevhaCizim&) = delete;
    LevhaCizim& operator=(const LevhaCizim&) = delete;

    tk::Yorumlayici& y;
    std::optional<Json> sonuc;
    std::string pen, mesaj;
    tk::Degisken<std::string> ad_var, adet_var;
    std::unique_ptr<OzelCizim> ozel;

    // True when the record was made and the window closed.
    bool _tamam();
};

// The shaped remnant-sheet window: the record {ad, adet, g, y, sekil} with
// the shape {dis, delikler, eskiz}, or nothing when cancelled. `adet` is the
// row's count (none or 0 shows 1); `sekil` the row's stored shape, if any.
std::optional<Json> levha_ciz_diyalogu(tk::Yorumlayici& y, const std::string& ust, const std::string& ad,
                                       std::optional<int> adet, const std::optional<Json>& sekil);

}  // namespace velmorak
