// The panels' pictures whose drawing is costly (a part of many points, a
// sheet of such parts), made on workers so that the window's thread never
// waits for them: the panel shows an empty place until the picture is
// ready, then draws itself again.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/arka_is.h"
#include "model/nest_model.h"
#include "platform/pencere_resmi.h"
#include "tk/yorumlayici.h"

namespace velmorak::nest {

// Points past which a part's picture (outline and holes together) is drawn
// on a worker, and the points it counts.
inline constexpr std::size_t ARKA_RESIM_NOKTASI = 2'000;

std::size_t nokta_sayisi(const Parca& p);
// The points a sheet's picture draws: each copy's part, once per copy.
// Outline points past which a sheet's picture (each copy counted) is drawn
// on a worker, and the points it counts.
inline constexpr std::size_t ARKA_LEVHA_RESMI_NOKTASI = 50'000;
std::size_t levha_resmi_noktasi(const Is& is, const Levha& l);

// The empty place a picture of side `n` takes until it is made: white.
platform::RgbaResim bos_resim(int n);

class ArkaResimler {
public:
    explicit ArkaResimler(tk::Yorumlayici& y);
    ~ArkaResimler();
    ArkaResimler(const ArkaResimler&) = delete;
    ArkaResimler& operator=(const ArkaResimler&) = delete;

    // The picture under `anahtar` once it is made (handed out once: the
    // caller keeps it); until then nothing, and `yap` is run on a worker
    // (once for a key). `sahip` is held while the picture is made, so that
    // a key naming it by its address never names another. `yap` must read
    // nothing but what it captured.
    std::optional<platform::RgbaResim> al(const std::string& anahtar, std::shared_ptr<const void> sahip,
                                          std::function<platform::RgbaResim()> yap);
    // Pictures asked for and not yet made.
    bool bekleyen_var() const;
    // Drops every picture asked for (a new job).
    void bosalt();
    // Called on the window's thread after pictures have arrived.
    std::function<void()> hazir;

private:
    struct Is_ {
        std::shared_ptr<const void> sahip;
        std::function<platform::RgbaResim()> yap;
        arka::Sonuc<platform::RgbaResim> sonuc;
        std::optional<platform::RgbaResim> resim;
        bool bitti = false;
    };
    void _baslat();
    void _yokla();
    tk::Yorumlayici& y_;
    std::map<std::string, Is_> isler_;
    std::deque<std::string> sira_;  // keys not yet started, in the order asked
    int calisan_ = 0;
    tk::Zamanlayici z_;
};

}  // namespace velmorak::nest
