// The plan picker: every result of one outside nesting result file, a list
// with the whole plan of the selected result beside it, and a gallery of
// thumbnails. The window is not modal; the choice is handed back with the
// path of the file it was opened for, so that the receiver can check that
// the plan belongs to the file it still shows.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tarayici.h"
#include "quote/kutular.h"
#include "quote/yerlesim_plani.h"
#include "tk/tk.h"

namespace velmorak {

inline constexpr int KUCUK_RESIM_GENISLIK = 230;
inline constexpr int KUCUK_RESIM_YUKSEKLIK = 170;
inline constexpr int SUTUN_SAYISI = 3;

// The list row of a result: name, "  —  %", use with one decimal, ", ",
// parts, " parça".
std::string plan_satiri_metni(const PlanSatiri& s);
// The information line under the preview; "?" for a plate size the file lacks.
std::string plan_bilgi_metni(const PlanVerisi& v, const PlanSatiri& s);

struct PlanSeciciSecenegi {
    std::optional<quote::Kutular> kutular;
    std::function<void(const std::string&)> harici_ac = platform::varsayilan_programla_ac;  // xdg-open
    std::string buyuk_resim_yolu;  // "" : yerlesim_buyuk_onizleme.png in the data folder
};

class YerlesimPenceresi : public std::enable_shared_from_this<YerlesimPenceresi> {
public:
    // (path of the file the picker was opened for, the chosen row, its layout)
    using Secildi = std::function<void(const std::string& dosya_yolu, const PlanSatiri&, const PlanVerisi&)>;

    // Builds and shows the window and returns at once; the window keeps the
    // object alive until it is destroyed.
    static std::shared_ptr<YerlesimPenceresi> ac(tk::Yorumlayici& y, const std::string& ana, std::string dosya_yolu,
                                                 std::vector<PlanSatiri> liste, Secildi secildi, PlanSeciciSecenegi secenek = {});
    ~YerlesimPenceresi();

    const std::string& pencere() const { return pen_; }
    const std::string& dosya_yolu() const { return dosya_yolu_; }
    const std::vector<PlanSatiri>& liste() const { return liste_; }
    std::optional<int> aktif_sira() const { return aktif_sira_; }
    // Widget paths for tests and pictures.
    std::string liste_kutusu() const { return pen_ + ".sekmeler.onizleme.sol.c.liste"; }
    std::string onizleme_alani() const { return pen_ + ".sekmeler.onizleme.sag.alan"; }
    std::string bilgi_etiketi() const { return pen_ + ".sekmeler.onizleme.sag.bilgi"; }
    std::string sekmeler() const { return pen_ + ".sekmeler"; }
    std::string galeri_ic() const { return pen_ + ".sekmeler.galeri.tuval.ic"; }
    int kucuk_resim_sayisi() const { return static_cast<int>(kucuk_resimler_.size()); }
    bool galeri_basladi() const { return galeri_basladi_; }

    void listede_sec(int sira);
    void sec();
    void harici_ac();

private:
    YerlesimPenceresi(tk::Yorumlayici& y, std::string dosya_yolu, std::vector<PlanSatiri> liste, Secildi secildi,
                      PlanSeciciSecenegi secenek);
    void arayuzu_kur(const std::string& ana);
    const std::optional<PlanVerisi>& veri(const PlanSatiri& s);
    void liste_degisti();
    void yeniden_ciz_planla();
    void onizlemeyi_ciz();
    void sekme_degisti();
    void galeriyi_kur();
    void siradaki_kucuk_resmi_ciz();
    bool aktif(PlanSatiri& sonuc, PlanVerisi& v);
    void kapandi();

    tk::Yorumlayici& y_;
    std::string dosya_yolu_;
    std::vector<PlanSatiri> liste_;
    Secildi secildi_;
    PlanSeciciSecenegi secenek_;
    quote::Kutular kutular_;
    std::map<long long, std::optional<PlanVerisi>> veri_onbellek_;
    std::vector<tk::Resim> kucuk_resimler_;
    tk::Resim buyuk_resim_;
    std::optional<int> aktif_sira_;
    tk::Zamanlayici yeniden_ciz_;
    tk::Zamanlayici kucuk_resim_zamani_;
    int kucuk_resim_sirasi_ = 0;
    bool galeri_basladi_ = false;
    bool ilk_boyut_alindi_ = false;
    std::vector<std::string> kartlar_;
    std::string pen_;
    bool canli_ = false;
    std::shared_ptr<YerlesimPenceresi> kendim_;
};

}  // namespace velmorak
