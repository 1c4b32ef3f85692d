// The phone connection window "Telefon bağlantısı": starts and stops the
// phone web server, shows its address as a QR code and as text, the sign-in
// PIN (with a button to change it), the signed-in phones (with a button to
// disconnect them all), a sign-in lock-out, and the start-at-launch switch.
// The window redraws only after its own commands; it has no timer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/json.h"
#include "phone/telefon_sunucu.h"
#include "tk/nesne.h"
#include "tk/yorumlayici.h"

namespace velmorak::telefon {

inline constexpr const char* ZEMIN = "#FFFFFF";
inline constexpr const char* YAZI = "#1F2937";
inline constexpr const char* SOLUK = "#6B7280";
inline constexpr const char* MAVI = "#1F5FAE";
inline constexpr const char* YESIL = "#047857";
inline constexpr const char* KIRMIZI = "#B91C1C";

// What the window needs of the program; the shell fills it.
struct TelefonBaglami {
    tk::Yorumlayici* y = nullptr;
    TelefonSunucusu* sunucu = nullptr;
    // The phone settings ("acilista"), looked up at each use: the shared
    // settings gain keys (and move their members) while the window is open.
    JsonYeri ayarlar;
    std::function<void()> kaydet;             // saves the shared settings
    std::function<bool(const std::string& ust, const std::string& baslik, const std::string& metin)> evet_hayir;
    std::function<std::string()> bulut_durumu;  // last upload status; empty: none yet
    std::function<std::string()> bulut_sunucusu;  // the outside phone service's host; empty: not configured
};

class TelefonPenceresi {
public:
    TelefonPenceresi(TelefonBaglami b, const std::string& ust);
    ~TelefonPenceresi();
    TelefonPenceresi(const TelefonPenceresi&) = delete;
    TelefonPenceresi& operator=(const TelefonPenceresi&) = delete;

    const std::string& p() const { return p_; }
    const std::string& f() const { return f_; }
    bool acik() const;
    // The QR picture's encoded text (empty when none is shown).
    const std::string& qr_metni() const { return qr_metni_; }

    void _ciz();
    void _degistir();
    void _acilista();
    void _pin_yenile();
    void _oturumlari_kapat();

private:
    std::string _etiket(const std::string& metin, const char* renk, const tk::Nesne& font,
                        const std::string& pady = "0");
    std::string ad_(const std::string& s);
    // The QR code made smaller when the window with it would not fit the
    // work area with its title bar.
    void _qr_sigdir(const std::string& qr, const std::string& adres);
    // A window the redraw made taller than the room below it moves up, so
    // that it and its title bar stay on the screen.
    void _ekranda_tut();
    std::string _qr_etiketi;

    TelefonBaglami b_;
    tk::Yorumlayici& y_;
    std::string p_, f_;
    int sayac_ = 0;
    tk::Resim qr_resim_;
    std::string qr_metni_;
    std::unique_ptr<tk::Degisken<bool>> acilista_var_;
};

// Opens a window that deletes itself when its toplevel is destroyed.
void goster(TelefonBaglami b, const std::string& ust);

}  // namespace velmorak::telefon
