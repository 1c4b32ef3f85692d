// What the nest commands group keeps per window: the start-point scope, the
// recovery record and its polling, the phone sending and the backup timer.
// Made on first use (`yuva_durumu`); it goes with the window, and its
// destructor cancels the timers and deletes the window's recovery record.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/arka_is.h"
#include "core/json.h"
#include "system/kurtarma.h"
#include "tk/tk.h"

namespace velmorak {
class Is;
}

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
    // A job's state as the poll sees it: which job, its revision and its
    // last change.
    struct IsHali {
        std::weak_ptr<const Is> is_;
        std::uint64_t surum = 0;
        double degisim = 0.0;
    };
    // The state of a job whose record was refused for what it is (it makes
    // no project file): it is tried again once the job changes.
    std::optional<IsHali> kurtarma_reddedilen;
    // When a write last failed for the disk: tried again no sooner than the
    // records' own pace.
    double kurtarma_denendi = 0.0;
    // A large job's record made beside the window from a copy: its answer
    // (the poll takes it), the state it copied and when, and its give-up
    // (set, the write deletes what it wrote).
    struct KurtarmaYazimi {
        std::optional<std::filesystem::path> yol;
        KurtarmaHatasi neden = KurtarmaHatasi::yok;
    };
    arka::Sonuc<KurtarmaYazimi> kurtarma_arka;
    IsHali kurtarma_kopyalanan;
    double kurtarma_alindi = 0.0;
    std::shared_ptr<std::atomic<bool>> kurtarma_iptal;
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
