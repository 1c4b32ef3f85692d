// The phone connection window for the window picture tool: running (QR code,
// address, PIN, one signed-in phone) as "telefon_penceresi", and stopped as
// "telefon_penceresi_kapali". The server listens on 127.0.0.1 only, with a
// private phone folder.
#include "bench/pencere_resmi.h"

#include <unistd.h>

#include <filesystem>

#include "phone/telefon_penceresi.h"

namespace fs = std::filesystem;

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

// Gives the server a source without content: no open job, no recent files, no prices and a price
// version that stays 0.
class BosKaynak : public telefon::TelefonKaynagi {
public:
    const Is* acik_is() override { return nullptr; }
    std::vector<std::string> son_dosyalar() override { return {}; }
    Json teknoloji(const Is&) override { return Json::object(); }
    std::optional<FiyatAraciDegerleri> fiyat_degerleri() override { return std::nullopt; }
    FirmaBilgisi firma() override { return {}; }
    std::uint64_t fiyat_surumu() override { return 0; }
};

// Keeps the settings, the server and the window together, since the window works through bare
// pointers to the other two.
struct Telefon {
    std::shared_ptr<Json> ayarlar = std::make_shared<Json>(Json{{"acilista", true}});
    std::unique_ptr<telefon::TelefonSunucusu> sunucu;
    std::unique_ptr<telefon::TelefonPenceresi> pencere;
    // The window goes first because it points to the server. Member destruction would come too
    // late for that, as it starts only after this body has stopped the server. The server is null
    // if kur failed before making it.
    ~Telefon() {
        pencere.reset();
        if (sunucu) sunucu->durdur();
    }
};

// The Telefon is handed to o while still empty, so its destructor also clears up when a later step
// throws.
std::string kur(Ortam& o, bool calissin) {
    auto t = o.tut(std::make_shared<Telefon>());
    telefon::SunucuAyari a;
    a.adres = "127.0.0.1";
    // Port 0 asks the system for a free port, so a port already in use does not get in the way.
    a.port = 0;
    a.klasor = fs::temp_directory_path() / ("pencere_resmi_telefon_" + std::to_string(::getpid()));
    t->sunucu = std::make_unique<telefon::TelefonSunucusu>(std::make_shared<BosKaynak>(), a);
    if (calissin) {
        t->sunucu->baslat();
        // The signed-in phone of the picture is a session opened directly on the server, without a
        // real device.
        t->sunucu->oturumlar().ac(Json{{"kullanici", ""}, {"cihaz_adi", "Telefon"}});
    }
    telefon::TelefonBaglami b;
    b.y = &o.y;
    b.sunucu = t->sunucu.get();
    b.ayarlar = JsonYeri(t->ayarlar.get());
    // Built last, so the window finds the server already in the state it has to show.
    t->pencere = std::make_unique<telefon::TelefonPenceresi>(b, pencere_resmi::gorunur_sahip(o));
    return t->pencere->p();
}

pencere_resmi::Kayit k1("telefon_penceresi", [](Ortam& o) { return kur(o, true); });
pencere_resmi::Kayit k2("telefon_penceresi_kapali", [](Ortam& o) { return kur(o, false); });

}  // namespace
