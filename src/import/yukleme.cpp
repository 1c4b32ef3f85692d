/*
 * Sorts drawing paths into those whose analysis is already known and those still to read, then
 * reads the latter on the calling thread or on one worker. planla makes the split and marks the
 * batch small or not; hemen_oku completes such a plan and returns the analyses in the order of the
 * paths, while Arka_okuma queues its results as messages until al takes them. A drawing that
 * cannot be read becomes an error text and the reading goes on with the next path. Worker and
 * owner meet only in Durum: the queue under its mutex, the flags and the progress as atomics.
 */
#include "import/yukleme.h"

#include "core/arka_is.h"
#include "core/dil.h"
#include "core/iptal.h"
#include "core/text.h"
#include "parts/cizim_oku.h"

#include <filesystem>
#include <thread>

namespace velmorak::yukleme {

namespace fs = std::filesystem;

AnalizRef _analiz(const std::string& yol, const std::optional<std::string>& birim_modu, const Json& ayar) {
    // The shares of a hostile drawing's time: the check takes the most.
    std::shared_ptr<const Cizim> cizim;
    {
        // Each step has a block of its own, so that its Adim ends before the next begins; the
        // three ranges join at 0.2 and 0.85.
        const iptal::Adim adim(0.0, 0.2);
        cizim = std::make_shared<const Cizim>(cizim_oku(yol, birim_modu));
    }
    iptal::denetle();
    std::shared_ptr<Analiz> a;
    {
        const iptal::Adim adim(0.2, 0.85);
        a = std::make_shared<Analiz>(analiz_et(cizim, ayar));
    }
    iptal::denetle();
    {
        const iptal::Adim adim(0.85, 1.0);
        // The return value is dropped: the call is made so that the parts are built here, on the
        // reading thread.
        a->parcalar();
    }
    iptal::denetle();
    return a;
}

// Uses the error_code form of file_size, so an unreadable path gives 0 instead of an exception.
std::uintmax_t _boyut(const std::string& yol) {
    std::error_code e;
    const auto n = fs::file_size(fs::path(yol.substr(0, yol.find('#'))), e);
    return e ? 0 : n;
}

// A path without a usable analysis is left out. For paths b, a, b and entries a1, b1, b2 the
// result is b with b2, then a with a1.
Analiz_haritasi _sirala(const std::vector<std::string>& yollar, const Analiz_haritasi& analizler) {
    Analiz_haritasi r;
    for (const std::string& y : yollar) {
        bool var = false;
        for (const auto& [k, _] : r) var |= (k == y);
        if (var) continue;
        // The last entry of a path wins (a path read twice keeps its later analysis).
        for (auto it = analizler.rbegin(); it != analizler.rend(); ++it) {
            if (it->first == y && it->second) {
                r.emplace_back(y, it->second);
                break;
            }
        }
    }
    return r;
}

std::string dosya_etiketi(const std::string& yol) {
    // Only the text up to a second '#' is shown: "x.zip#3#k" gives "x.zip  #3".
    const auto d = yol.find('#');
    std::string e = taban_ad(yol.substr(0, d));
    if (d != std::string::npos) {
        const auto d2 = yol.find('#', d + 1);
        e += "  #" + yol.substr(d + 1, d2 == std::string::npos ? std::string::npos : d2 - d - 1);
    }
    return e;
}

// The reader's message is translated before the file name is put in front of
// it: the joined line matches no row of the language table.
std::string hata_satiri(const std::string& yol, const std::string& hata) { return taban_ad(yol) + ": " + t(hata); }

Plan planla(const std::vector<std::string>& yollar, const Analiz_haritasi& onbellek) {
    Plan p;
    for (const std::string& y : yollar) {
        AnalizRef a;
        for (const auto& [k, v] : onbellek)
            if (k == y && v) a = v;
        if (a) p.toplanan.emplace_back(y, a);
        else p.yapilacak.push_back(y);
    }
    // Both limits must hold. Sizes are asked for only when the count passes, so at most three
    // files are looked up; three files of exactly 100 KiB reach the total and are no longer small.
    p.kucuk = p.yapilacak.size() <= _KUCUK_ADET;
    if (p.kucuk) {
        std::uintmax_t toplam = 0;
        for (const std::string& y : p.yapilacak) toplam += _boyut(y);
        p.kucuk = toplam < _KUCUK_TOPLAM;
    }
    return p;
}

Okuma_sonucu hemen_oku(const std::vector<std::string>& yollar, Plan plan,
                       const std::optional<std::string>& birim_modu, const Json& ayar) {
    Okuma_sonucu s;
    for (const std::string& y : plan.yapilacak) {
        try {
            plan.toplanan.emplace_back(y, _analiz(y, birim_modu, ayar));
        } catch (const std::exception& e) {
            s.hatalar.push_back(hata_satiri(y, e.what()));
        }
    }
    s.analizler = _sirala(yollar, plan.toplanan);
    return s;
}

Arka_okuma::Arka_okuma(std::vector<std::string> yapilacak, std::optional<std::string> birim_modu, Json ayar)
    : Arka_okuma(std::move(yapilacak), [birim_modu = std::move(birim_modu), ayar = std::move(ayar)](
                                           const std::string& yol) { return _analiz(yol, birim_modu, ayar); }) {}

Arka_okuma::Arka_okuma(std::vector<std::string> yapilacak, Okuyucu okuyucu) : d_(std::make_shared<Durum>()) {
    // The closure holds its own share of the state and no pointer to the Arka_okuma, which may be
    // destroyed while the worker still runs.
    arka::baslat([d = d_, yapilacak = std::move(yapilacak), okuyucu = std::move(okuyucu)] {
        auto koy = [&](Mesaj m) {
            std::lock_guard<std::mutex> k(d->kilit);
            d->kuyruk.push_back(std::move(m));
        };
        // The reading of each file hears "İptal" inside its long steps
        // and says how far it is.
        const std::function<void(double)> ilerleme = [&d](double oran) {
            double onceki = d->oran.load(std::memory_order_relaxed);
            // Progress only rises within a file: a failed exchange reloads onceki, and the loop
            // ends once a higher value stands.
            while (oran > onceki && !d->oran.compare_exchange_weak(onceki, oran, std::memory_order_relaxed)) {
            }
        };
        const iptal::Kapsam kapsam(d->iptal, &ilerleme);
        for (std::size_t i = 0; i < yapilacak.size(); ++i) {
            if (d->iptal) break;
            // The callback never lowers the share, so it has to be reset here or the last file's
            // value would stay.
            d->oran = 0.0;
            koy({Mesaj::basla, i, yapilacak[i], nullptr, {}});
            try {
                AnalizRef a = okuyucu(yapilacak[i]);
                // A file whose reading ended by the cancel is no result.
                if (d->iptal) break;
                koy({Mesaj::ok, i, yapilacak[i], std::move(a), {}});
            } catch (const iptal::Edildi&) {
                break;
            } catch (const std::exception& e) {
                if (d->iptal) break;
                koy({Mesaj::hata, i, yapilacak[i], nullptr, e.what()});
            }
        }
        koy({Mesaj::bitti, 0, {}, nullptr, {}});
        // Set after the last message is queued, so an owner that sees the flag and then calls al
        // misses nothing.
        d->bitti = true;
    });
}

Arka_okuma::~Arka_okuma() { d_->iptal = true; }

std::vector<Arka_okuma::Mesaj> Arka_okuma::al() {
    std::lock_guard<std::mutex> k(d_->kilit);
    std::vector<Mesaj> r(std::make_move_iterator(d_->kuyruk.begin()), std::make_move_iterator(d_->kuyruk.end()));
    d_->kuyruk.clear();
    return r;
}

}  // namespace velmorak::yukleme
