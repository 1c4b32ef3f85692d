// The splash screen: a borderless window above all others in the middle of
// the screen with the logo on a dark gradient, the version line, a red bar
// and a status text that advance on a timer. When the bar is full it calls
// `bitince` (which builds and shows the home screen) and fades out.
#pragma once

#include "tk/tk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmorak::ui {

// The status texts used when none are given.
const std::vector<std::string>& acilis_durumlari();

class AcilisEkrani {
public:
    // Builds the splash as a child toplevel of `kok` (kept hidden by the
    // caller) and starts the first step 60 ms later. `sure_ms` sets the
    // step interval (max(10, sure_ms / 40)); an empty `durumlar` means the
    // default texts. A failure while building reaches the caller.
    //
    // When `bitince` throws, the failure goes to the Tk error handler (the
    // crash report) and `kok` is shown, so the program never runs on
    // without a window; the splash fades out all the same.
    AcilisEkrani(tk::Yorumlayici& y, std::string kok, std::function<void()> bitince, int sure_ms = 2600,
                 std::vector<std::string> durumlar = {});
    // Cancels the pending timers and destroys the splash if it still stands.
    ~AcilisEkrani();
    AcilisEkrani(const AcilisEkrani&) = delete;
    AcilisEkrani& operator=(const AcilisEkrani&) = delete;

    const std::string& yol() const;  // the toplevel's path
    int adim() const;                // the current step, 0..40
    bool bitti() const;              // bitince has been called
    bool kapandi() const;            // the window is gone

    // Puts the splash at its last step at once (bar full, last text) without
    // calling `bitince` or fading: for the window picture tool.
    void son_adima_git();

private:
    struct Durum;
    std::shared_ptr<Durum> d_;
};

}  // namespace velmorak::ui
