// The part technique page in the editor window (the editor opened in part
// mode): the ribbon groups of the techniques, the order and the simulation,
// the technique clicks and contour commands, the technique marks, the cut
// path with its summary, the kerf preview, the simulation timer, the
// per-part lead-in and kerf forms and the saving of the part. The window
// owns one page in part mode and hands it its redraw, clicks, Escape and OK.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/parca_teknik.h"
#include "tk/tk.h"

namespace velmorak {

class EditorPenceresi;
namespace dialogs {
class Serit;
}

class ParcaTeknikSayfasi {
public:
    ParcaTeknikSayfasi(EditorPenceresi& e, tk::Yorumlayici& y, const Json& is_ayarlari, const Json& teknoloji);
    ~ParcaTeknikSayfasi();
    ParcaTeknikSayfasi(const ParcaTeknikSayfasi&) = delete;
    ParcaTeknikSayfasi& operator=(const ParcaTeknikSayfasi&) = delete;

    Json is_ayarlari;
    Json teknoloji;  // speed, pierce time and rapid speed always present
    // The window's cut-path and compensation switches.
    tk::Degisken<bool>& yol_var;
    tk::Degisken<bool>& telafi_var;
    tk::Degisken<double> sim_var;
    std::shared_ptr<Parca_plani> sim;  // the cached plan; null when none
    // The lines made no part at the last try: redraws do not try again until
    // the lines or the techniques change.
    bool plan_yok_ = false;
    std::vector<int> elle_sira;        // the order being clicked with "sira"

    Json& kayit();  // the technique record (the model's)

    // Window hooks.
    void serit_kur(dialogs::Serit& s);
    void ciz();                       // marks, path, kerf preview
    bool tik(double sx, double sy);   // true when a technique tool took the click
    void esc();                       // stores a clicked order
    void kaydet();                    // OK in part mode
    void plani_at() {
        sim.reset();
        plan_yok_ = false;
    }

    // Tools and commands.
    void arac(const std::string& ad);
    void teknik_sil(bool sadece_secili);
    void kerf_yon(const std::optional<std::string>& yon);
    void ters();
    void oto_sira();
    void kursun();
    void tazminat_ayari();
    // The part plan (built on demand, cached in `sim`); null when none.
    Parca_plani* plan();
    ParcaRef gecici_parca();
    void sim_oynat();
    void sim_kare();
    void sim_adim(int yon);

private:
    void teknik_ciz();
    void yol_ciz();
    void telafi_ciz();
    void yeniden() const;
    // Shows a per-part form and writes its result into the overrides.
    void ayar_sonucu(const std::function<std::optional<Json>()>& form, const std::string& onek, bool yol);

    EditorPenceresi& e_;
    tk::Yorumlayici& y_;
    tk::Zamanlayici kare_;
};

}  // namespace velmorak
