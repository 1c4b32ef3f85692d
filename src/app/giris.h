// The sign-in at start: when the settings ask for it ("giris_dogrulama" and
// at least one user record), the program asks for a user name and password
// before its windows open; three wrong answers end the program.
#pragma once

#include "core/json.h"
#include "tk/tk.h"

#include <functional>
#include <optional>
#include <string>

namespace velmorak::app {

inline constexpr int GIRIS_HAKKI = 3;

// Whether a sign-in is to be asked: the option is on and users exist. The
// option without users asks nothing (logged as a warning).
bool giris_gerekli(const Json& ayarlar);

enum class GirisSonucu { tamam, yanlis, bitti };

// The checks of one sign-in, apart from the window. A record in the old
// form that matches is replaced in `ayarlar` by its current form (the caller
// saves the settings when `yukseltildi`).
class GirisDenetimi {
public:
    explicit GirisDenetimi(Json& ayarlar, int hak = GIRIS_HAKKI) : ayarlar_(ayarlar), kalan_(hak) {}
    GirisSonucu dene(const std::string& ad, const std::string& sifre);
    int kalan() const { return kalan_; }
    bool yukseltildi() const { return yukseltildi_; }

private:
    Json& ayarlar_;
    int kalan_;
    bool yukseltildi_ = false;
};

// The sign-in window, centred on the screen (the root window is hidden then).
class GirisPenceresi {
public:
    enum class Durum { bekliyor, girdi, vazgecti };
    GirisPenceresi(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar);
    ~GirisPenceresi();
    GirisPenceresi(const GirisPenceresi&) = delete;
    GirisPenceresi& operator=(const GirisPenceresi&) = delete;
    const std::string& yol() const { return pen_; }
    Durum durum() const { return durum_; }
    const std::string& kullanici() const { return kullanici_; }
    void gir();     // "Giriş" and Return
    void vazgec();  // "Çıkış", Escape and the close box
    tk::Degisken<std::string> ad, sifre;

private:
    tk::Yorumlayici& y_;
    GirisDenetimi denetim_;
    std::string pen_, kullanici_;
    Durum durum_ = Durum::bekliyor;
};

// The sign-in window over `ust`, modal until a user signs in (answers the
// user name), the user gives up or the tries run out (nothing). `hazir`
// runs once the window stands, for tests that drive it.
std::optional<std::string> giris_sor(tk::Yorumlayici& y, const std::string& ust, Json& ayarlar,
                                     std::function<void(const std::string& pencere)> hazir = {});

}  // namespace velmorak::app
