// The folder watch thread (see klasor_izleme.h).
#include "quote/klasor_izleme.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "core/text.h"
#include "core/zip.h"
#include "import/nrp2_oku.h"

namespace velmorak {

namespace fs = std::filesystem;
using Saat = std::chrono::steady_clock;

// Polls one folder on a background thread and hands over files that are new or changed since they
// were last known. baslat records what the folder already holds and starts the loop; each yokla
// lists the folder, moves names through adaylar into bilinen, and then calls teslim. The folder,
// both maps and kusak are shared between threads and guarded by kilit, which is released during
// the slow file work. A poll compares kusak before and after that work, and drops its result if
// baslat ran meanwhile.
bool _desteklenen_dosya_mi(std::string_view ad) {
    const std::string k = ascii_kucuk(ad);
    for (std::string_view u : DESTEKLENEN_UZANTILAR)
        if (k.size() >= u.size() && k.compare(k.size() - u.size(), u.size(), u) == 0) return true;
    return false;
}

namespace {

struct Imza {
    std::uintmax_t boyut = 0;
    fs::file_time_type zaman{};
    bool operator==(const Imza&) const = default;
};

// A file waiting to be handed over: beri is when a poll first saw this signature, deneme how often
// the settled file failed the readiness check.
struct Aday {
    Imza imza;
    Saat::time_point beri;
    int deneme = 0;
};

std::map<std::string, Imza> listele(const fs::path& klasor) {
    std::map<std::string, Imza> m;
    std::error_code ec;
    for (fs::directory_iterator it(klasor, ec), son; !ec && it != son; it.increment(ec)) {
        const std::string ad = it->path().filename().string();
        if (!_desteklenen_dosya_mi(ad)) continue;
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        Imza i;
        i.boyut = it->file_size(e2);
        // A file can vanish or be locked between the listing and these queries; it is then left
        // out of this listing.
        if (e2) continue;
        i.zaman = it->last_write_time(e2);
        if (e2) continue;
        m[ad] = i;
    }
    return m;
}

bool zip_aciliyor(const std::string& yol) {
    try {
        ZipArsiv a(yol);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

struct KlasorIzleyici::Durum {
    Teslim teslim;
    IzlemeAyari ayar;
    HazirMi hazir_mi;
    mutable std::mutex kilit;
    // The _any variant is needed because only it can wait on a stop_token.
    std::condition_variable_any uyandir;
    // Guarded by kilit: the folder with the known files of that same folder.
    std::optional<fs::path> klasor;
    std::uint64_t kusak = 0;  // changes with the folder
    std::map<std::string, Imza> bilinen;
    std::map<std::string, Aday> adaylar;
    std::jthread is;

    void yokla() {
        fs::path k;
        std::uint64_t kusak_basta;
        {
            std::lock_guard<std::mutex> l(kilit);
            if (!klasor) return;
            k = *klasor;
            kusak_basta = kusak;
        }
        std::error_code ec;
        if (!fs::is_directory(k, ec)) return;
        const auto mevcut = listele(k);
        const auto simdi = Saat::now();
        std::vector<std::string> denenecek;
        {
            std::lock_guard<std::mutex> l(kilit);
            // A listing never updates the known files of another folder.
            if (kusak != kusak_basta) return;
            // Names gone from the folder are forgotten, so a file deleted and later put back
            // counts as new even with the same size and time.
            for (auto it = bilinen.begin(); it != bilinen.end();)
                it = mevcut.count(it->first) ? std::next(it) : bilinen.erase(it);
            for (auto it = adaylar.begin(); it != adaylar.end();)
                it = mevcut.count(it->first) ? std::next(it) : adaylar.erase(it);
            for (const auto& [ad, imza] : mevcut) {
                const auto b = bilinen.find(ad);
                if (b != bilinen.end() && b->second == imza) {
                    adaylar.erase(ad);
                    continue;
                }
                auto a = adaylar.find(ad);
                if (a == adaylar.end() || !(a->second.imza == imza)) {
                    // New, or still growing: the settle time starts again.
                    adaylar[ad] = Aday{imza, simdi, a == adaylar.end() ? 0 : a->second.deneme};
                    continue;
                }
                // With the default times, a file first seen in one poll is tried in the next,
                // about 2000 ms later, if its signature held, since that exceeds 1500 ms.
                if (simdi - a->second.beri >= ayar.yerlesme) denenecek.push_back(ad);
            }
        }
        std::vector<std::string> teslimler;
        for (const std::string& ad : denenecek) {
            const std::string yol = (k / ad).string();
            // The check reads the file and may be slow, so it runs without the lock; the folder
            // and the candidate are therefore looked up again afterwards.
            const bool hazir = hazir_mi(yol);
            std::lock_guard<std::mutex> l(kilit);
            if (kusak != kusak_basta) return;
            auto a = adaylar.find(ad);
            if (a == adaylar.end()) continue;
            // With deneme = 5, failures one to four leave the file waiting and the fifth falls
            // through to delivery. A ready file never touches the counter.
            if (!hazir && ++a->second.deneme < ayar.deneme) continue;
            bilinen[ad] = a->second.imza;
            adaylar.erase(a);
            teslimler.push_back(yol);
        }
        // Called without kilit, which is not recursive: a callback that asks for klasor() would
        // otherwise deadlock. The callback must not destroy the watcher, whose destructor joins
        // this same thread.
        for (const std::string& yol : teslimler) teslim(yol);
    }

    void dongu(std::stop_token dur) {
        while (!dur.stop_requested()) {
            try {
                yokla();
            } catch (...) {
                // A poll that fails (folder refused, names unreadable) is
                // tried again at the next one.
            }
            std::unique_lock<std::mutex> l(kilit);
            // The predicate is constantly false, so only the timeout or a stop request ends the
            // wait; the destructor need not sit out the poll interval.
            uyandir.wait_for(l, dur, ayar.yoklama, [] { return false; });
        }
    }
};

KlasorIzleyici::KlasorIzleyici(Teslim teslim, IzlemeAyari ayar, HazirMi hazir_mi) : d_(std::make_shared<Durum>()) {
    d_->teslim = std::move(teslim);
    d_->ayar = ayar;
    d_->hazir_mi = hazir_mi ? std::move(hazir_mi) : HazirMi(zip_aciliyor);
}

KlasorIzleyici::~KlasorIzleyici() {
    if (d_->is.joinable()) {
        d_->is.request_stop();
        d_->is.join();
    }
}

bool KlasorIzleyici::baslat(const fs::path& klasor) {
    std::error_code ec;
    if (!fs::is_directory(klasor, ec)) return false;
    auto mevcut = listele(klasor);
    {
        std::lock_guard<std::mutex> l(d_->kilit);
        d_->klasor = klasor;
        // Changed under the same lock as the folder and the maps, so a poll still working on the
        // previous listing cannot write into the new state.
        ++d_->kusak;
        d_->bilinen = std::move(mevcut);
        d_->adaylar.clear();
    }
    if (!d_->is.joinable()) {
        // The raw pointer stays valid because the destructor joins the thread before d_ is
        // released. Later calls skip this block, and the running thread takes up the new folder at
        // its next poll.
        Durum* d = d_.get();
        d_->is = std::jthread([d](std::stop_token dur) { d->dongu(dur); });
    }
    return true;
}

bool KlasorIzleyici::calisiyor() const { return d_->is.joinable(); }

std::optional<fs::path> KlasorIzleyici::klasor() const {
    std::lock_guard<std::mutex> l(d_->kilit);
    return d_->klasor;
}

}  // namespace velmorak
