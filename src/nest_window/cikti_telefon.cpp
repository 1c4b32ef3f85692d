// The phone server and the job uploader read the program through the
// nesting windows: the job of the most recently used window, the technology
// record of a job, the price tool's values and company, and a revision of
// the price values; a saved or nested job goes to the shell's uploader.
#include <algorithm>

#include "app/fiyat_ayarlari.h"
#include "cam/parametre.h"
#include "nest_window/cikti.h"
#include "nest_window/varsayilanlar.h"
#include "phone/telefon_kabuk.h"

namespace velmorak::nest {

namespace {

app::FiyatDegiskenleri* fiyat_araci(app::Uygulama& u) { return u.app() ? &u.app()->degiskenler() : nullptr; }

// Changes whenever any price value or company field changes (FNV-1a over
// every text of the price tool).
std::uint64_t fiyat_izi(const app::FiyatDegiskenleri& d) {
    std::uint64_t h = 1469598103934665603ULL;
    auto ekle = [&h](const std::string& s) {
        for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
        h = (h ^ 0x1F) * 1099511628211ULL;
    };
    for (const auto* grup : {&d.oranlar, &d.gazlar, &d.firma})
        for (const auto& [ad, v] : *grup) {
            ekle(ad);
            ekle(v ? v->al() : std::string());
        }
    for (const app::MetinDegiskeni* v : {d.malzeme_adi, d.kar, d.iscilik_kar, d.kdv, d.fiyat_yontemi, d.malzeme_yontemi, d.fire})
        ekle(v ? v->al() : std::string());
    ekle(d.malzeme_dahil && d.malzeme_dahil->al() ? "1" : "0");
    return h;
}

}  // namespace

void telefon_kaynaklarini_bagla() {
    auto& h = telefon::kaynak_kancalari();
    h.acik_is = [](app::Uygulama& u) -> const Is* {
        const auto n = u.nest();
        const auto* p = dynamic_cast<const NestPenceresi*>(n.get());
        return p ? p->is_.get() : nullptr;
    };
    h.teknoloji = [](app::Uygulama& u, const Is& is_) {
        Json makine = Json::object();
        try {
            makine = Kutuphane::ortak().makine_kopyasi();
        } catch (const std::exception&) {
        }
        return nest::teknoloji(is_, &u.ayarlar(), makine);
    };
    h.fiyat_degerleri = [](app::Uygulama& u) -> std::optional<FiyatAraciDegerleri> {
        if (app::FiyatDegiskenleri* d = fiyat_araci(u)) return fiyat_araci_degerleri(*d);
        return std::nullopt;
    };
    h.firma = [](app::Uygulama& u) {
        app::FiyatDegiskenleri* d = fiyat_araci(u);
        return d ? firma_bilgisi(*d) : FirmaBilgisi{};
    };
    h.fiyat_surumu = [](app::Uygulama& u) -> std::uint64_t {
        app::FiyatDegiskenleri* d = fiyat_araci(u);
        return d ? fiyat_izi(*d) : 0;
    };
}

void telefona_gonder(app::Uygulama& u, NestPenceresi& n) {
    // The status line goes to the window's log while the window is open.
    const app::NestPenceresi* ap = &n;
    app::Uygulama* up = &u;
    NestPenceresi* np = &n;
    telefon::yukleyici(u).tetikle(n.is_, [up, ap, np](const std::string& metin) {
        const bool acik = std::any_of(up->nestler.begin(), up->nestler.end(),
                                      [ap](const auto& s) { return s.get() == ap; });
        if (acik) np->log(metin, true);
    });
}

}  // namespace velmorak::nest
