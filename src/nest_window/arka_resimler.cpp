/*
 * Draws costly pictures on worker threads and hands them to the window's thread. A request made
 * through al waits in a queue; _baslat gives queued keys to at most two counted workers, and a 40
 * ms timer runs _yokla to collect what is finished, start the next ones and call `hazir`. The
 * redraw triggered there has to fetch its pictures through al again, because finished ones left
 * over are erased right after it.
 */
#include "nest_window/arka_resimler.h"

#include <algorithm>
#include <utility>

namespace velmorak::nest {

namespace {
// Pictures made at once: enough for a list, without taking every core.
constexpr int EN_COK_CALISAN = 2;
}  // namespace

std::size_t nokta_sayisi(const Parca& p) {
    std::size_t n = p.dis.size();
    for (const Nokta_listesi& h : p.delikler) n += h.size();
    return n;
}

std::size_t levha_resmi_noktasi(const Is& is, const Levha& l) {
    std::size_t n = 0;
    // Outlines only, without holes. A part of 1,000 points placed 60 times counts 60,000. Copies
    // whose type has no part add nothing.
    for (const Yerlesim& y : l.parcalar)
        if (y.tur >= 0 && static_cast<std::size_t>(y.tur) < is.parcalar.size() && is.parcalar[static_cast<std::size_t>(y.tur)])
            n += is.parcalar[static_cast<std::size_t>(y.tur)]->dis.size();
    return n;
}

platform::RgbaResim bos_resim(int n) {
    // A side of zero or less becomes one pixel, so the picture is not empty.
    n = std::max(n, 1);
    return {n, n, std::vector<std::uint8_t>(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 255)};
}

ArkaResimler::ArkaResimler(tk::Yorumlayici& y) : y_(y) {}

ArkaResimler::~ArkaResimler() { z_.iptal(); }

std::optional<platform::RgbaResim> ArkaResimler::al(const std::string& anahtar, std::shared_ptr<const void> sahip,
                                                     std::function<platform::RgbaResim()> yap) {
    if (auto it = isler_.find(anahtar); it != isler_.end()) {
        if (!it->second.bitti) return std::nullopt;
        std::optional<platform::RgbaResim> r = std::move(it->second.resim);
        isler_.erase(it);
        // A failed drawing comes back as an empty picture, not as nothing, because nothing means
        // "still being made" and the caller would go on waiting.
        return r ? r : std::optional<platform::RgbaResim>(platform::RgbaResim{});
    }
    Is_ is;
    is.sahip = std::move(sahip);
    is.yap = std::move(yap);
    isler_.emplace(anahtar, std::move(is));
    sira_.push_back(anahtar);
    _baslat();
    return std::nullopt;
}

bool ArkaResimler::bekleyen_var() const {
    for (const auto& [anahtar, is] : isler_)
        if (!is.bitti) return true;
    return false;
}

void ArkaResimler::bosalt() {
    // The workers running go on alone; their answers are dropped.
    isler_.clear();
    sira_.clear();
    calisan_ = 0;
    z_.iptal();
}

void ArkaResimler::_baslat() {
    while (calisan_ < EN_COK_CALISAN && !sira_.empty()) {
        const std::string anahtar = std::move(sira_.front());
        sira_.pop_front();
        auto it = isler_.find(anahtar);
        if (it == isler_.end()) continue;
        try {
            it->second.sonuc = arka::Sonuc<platform::RgbaResim>(std::move(it->second.yap));
            ++calisan_;
        } catch (const std::exception&) {
            // No thread: the place stays empty.
            it->second.bitti = true;
        }
    }
    if (calisan_ > 0 && !z_.bekliyor()) z_ = y_.sonra(40, [this] { _yokla(); });
}

void ArkaResimler::_yokla() {
    bool gelen = false;
    for (auto& [anahtar, is] : isler_) {
        if (is.bitti || !is.sonuc.hazir()) continue;
        try {
            is.resim = is.sonuc.al();
        } catch (const std::exception&) {
            is.resim.reset();
        }
        is.bitti = true;
        // The key names an address no longer once the picture exists, so the owner can be
        // released.
        is.sahip.reset();
        --calisan_;
        gelen = true;
    }
    _baslat();
    if (calisan_ > 0 && !z_.bekliyor()) z_ = y_.sonra(40, [this] { _yokla(); });
    if (!gelen) return;
    // Before the erasing below: this is the redraw's chance to take the finished pictures.
    if (hazir) hazir();
    // What the redraw did not take is no longer shown (another job, another
    // size): dropped, and made again if it is asked for again.
    std::erase_if(isler_, [](const auto& e) { return e.second.bitti; });
}

}  // namespace velmorak::nest
