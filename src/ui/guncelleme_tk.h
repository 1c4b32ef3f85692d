// The Tk side of the version check: the periodic checker of the main window
// (first check 15 s after start, then every 6 hours), the manual check that
// always answers, the new-version notice window and the version row. Checks
// run on worker threads; their answers come back through a queue that a Tk
// timer polls every 200 ms, so no worker thread touches Tk.
#pragma once

#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/guncelleme.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace velmorak::ui::guncelleme {

inline constexpr int GECIKME_MS = 15000;
inline constexpr double ARALIK_SAAT = 6;
inline constexpr int YOKLAMA_MS = 200;
inline constexpr int KILIT_BEKLEME_MS = 60000;

inline constexpr const char* BEYAZ = "#FFFFFF";
inline constexpr const char* YAZI = "#1F2937";
inline constexpr const char* SOLUK = "#6B7280";
inline constexpr const char* MAVI = "#1A56DB";
inline constexpr const char* MAVI_KOYU = "#1E429F";
inline constexpr const char* GRI = "#E5E7EB";
inline constexpr const char* GRI_KOYU = "#D1D5DB";
inline constexpr const char* YESIL = "#047857";
inline constexpr const char* TURUNCU = "#B45309";

using dil::YazFn;

// "en" when `yaz` picks English, else "tr".
std::string _dil(const YazFn& yaz);
// The program's name for titles ("VELMORAK").
std::string _ad();

// The services the windows use that tests replace: the information box and
// the opening of a link.
struct TkBaglanti {
    std::function<void(tk::Yorumlayici&, const std::string& ust, const std::string& baslik, const std::string& metin)>
        bilgi_kutusu;
    std::function<void(const std::string& adres)> adres_ac;
};
TkBaglanti& baglanti();

// One check on a worker thread; `geri` runs later on the main thread with
// its answer, at most once, and never when `widget` is gone by then.
void _calistir(tk::Yorumlayici& y, const std::string& widget, const YazFn& yaz,
               std::function<void(std::optional<Bilgi>)> geri);

// A flat label button; not placed.
std::string _dugme(tk::Yorumlayici& y, const std::string& yol, const std::string& metin,
                   std::function<void()> komut, bool birincil = false);

// The notice "Yeni sürüm var" for a status that reports a newer version,
// over the window that has the focus (else `ust`). Not modal; answers the
// notice's toplevel.
std::string bildirim(tk::Yorumlayici& y, const std::string& ust, const YazFn& yaz, const Bilgi& b);

class Denetleyici : public std::enable_shared_from_this<Denetleyici> {
public:
    Denetleyici(tk::Yorumlayici& y, std::string ust, YazFn yaz, double aralik_saat = ARALIK_SAAT);
    void zamanla_ilk(int gecikme_ms);
    void denetle();
    void _zamanla();
    void _sonuc(const std::optional<Bilgi>& b);
    const std::string& acik() const { return acik_; }
    long long aralik_ms() const { return aralik_ms_; }

private:
    tk::Yorumlayici& y_;
    std::string ust_;
    YazFn yaz_;
    std::string acik_;
    long long aralik_ms_;
};

// The periodic checker of `ust`; the caller keeps it as long as `ust` lives.
std::shared_ptr<Denetleyici> baslat(tk::Yorumlayici& y, const std::string& ust, YazFn yaz,
                                    int gecikme_ms = GECIKME_MS, double aralik_saat = ARALIK_SAAT);

// The manual check: exactly one answer (unless `ust` is gone), over the
// program's window in front when it comes, else over `ust`.
void elle_denetle(tk::Yorumlayici& y, const std::string& ust, YazFn yaz);

// The version row: "Kurulu sürüm: … · Sitedeki son sürüm: … — güncel", with
// a Download button when a newer version exists. It starts one check of its
// own and shows the last known status until then.
class SurumSatiri {
public:
    SurumSatiri(tk::Yorumlayici& y, const std::string& yol, YazFn yaz);
    ~SurumSatiri();
    SurumSatiri(const SurumSatiri&) = delete;
    SurumSatiri& operator=(const SurumSatiri&) = delete;
    const std::string& yol() const { return yol_; }
    const std::string& yazi() const { return yazi_; }
    const std::string& indir_b() const { return indir_b_; }
    bool indir_gorunur() const { return indir_gorunur_; }
    void _goster(const std::optional<Bilgi>& b, bool bekliyor = false);
    void _indir_ayarla(bool gorunur);
    void _indir();

private:
    tk::Yorumlayici& y_;
    std::string yol_, yazi_, indir_b_;
    YazFn yaz_;
    std::optional<Bilgi> b_;
    bool indir_gorunur_ = false;
    std::shared_ptr<bool> canli_ = std::make_shared<bool>(true);
};

}  // namespace velmorak::ui::guncelleme
