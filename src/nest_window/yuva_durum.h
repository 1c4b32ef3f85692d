// What the nest commands group keeps per window: the start-point scope, the
// recovery record and its polling, the phone sending and the backup timer.
// Made on first use (`yuva_durumu`); it goes with the window, and its
// destructor cancels the timers and deletes the window's recovery record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "tk/tk.h"

namespace velmorak::nest {

class NestPenceresi;
class ParcaBilgisi;

struct YuvaDurumu {
    YuvaDurumu();
    ~YuvaDurumu();

    std::optional<Json> baslangic_kapsam;  // the last confirmed start-point scope

    // recovery record and phone sending
    std::string oturum;
    double kurtarma_son = 0.0;
    bool kurtarma_var = false;
    double telefon_son = 0.0;
    tk::Zamanlayici kurtarma_is, telefon_bekleyen;

    // backups
    tk::Zamanlayici yedek_is;
    // The folder a job named that the user accepted (asked once per folder).
    std::optional<std::string> onayli_is_klasoru;

    // The part-information tables opened from this window.
    std::vector<std::unique_ptr<ParcaBilgisi>> tablolar;
};

YuvaDurumu& yuva_durumu(NestPenceresi& n);

// Seconds since the epoch.
double simdi_sn();

}  // namespace velmorak::nest
