/*
 * Ties the phone server and the background uploader to the program's shell. Both read the
 * program's data through a KabukKaynagi adapter, which asks the hooks in kaynak_kancalari and
 * gives a neutral answer where a hook is unset. Each shell has at most one server and one uploader
 * at a time, built at first use and kept in maps under the shell's address. kabuga_bagla installs
 * the startup, shutdown and window calls, so it has to run before the shell uses them. At shutdown
 * the server is only stopped, while the uploader is destroyed.
 */
#include "phone/telefon_kabuk.h"

#include <map>
#include <memory>

#include "phone/telefon_penceresi.h"

namespace velmorak::telefon {

// One shared set for the program. The adapter looks it up at each call, so a hook set after the
// server was built still takes effect.
KaynakKancalari& kaynak_kancalari() {
    static KaynakKancalari k;
    return k;
}

namespace {

// The program's data as the server reads it (on the main thread only).
class KabukKaynagi : public TelefonKaynagi {
public:
    // Holds only a reference, so the shell must outlive the server and the uploader that share
    // ownership of this object.
    explicit KabukKaynagi(app::Uygulama& k) : k_(k) {}
    const Is* acik_is() override {
        auto& h = kaynak_kancalari();
        return h.acik_is ? h.acik_is(k_) : nullptr;
    }
    std::vector<std::string> son_dosyalar() override {
        std::vector<std::string> r;
        // A missing or non-array entry gives an empty list, and entries that aren't strings are
        // skipped because get would throw on them.
        if (auto it = k_.ayarlar().find("son_dosyalar"); it != k_.ayarlar().end() && it->is_array())
            for (const Json& y : *it)
                if (y.is_string()) r.push_back(y.get<std::string>());
        return r;
    }
    Json teknoloji(const Is& is_) override {
        auto& h = kaynak_kancalari();
        return h.teknoloji ? h.teknoloji(k_, is_) : Json::object();
    }
    std::optional<FiyatAraciDegerleri> fiyat_degerleri() override {
        auto& h = kaynak_kancalari();
        return h.fiyat_degerleri ? h.fiyat_degerleri(k_) : std::nullopt;
    }
    FirmaBilgisi firma() override {
        auto& h = kaynak_kancalari();
        return h.firma ? h.firma(k_) : FirmaBilgisi{};
    }
    std::uint64_t fiyat_surumu() override {
        auto& h = kaynak_kancalari();
        return h.fiyat_surumu ? h.fiyat_surumu(k_) : 0;
    }

private:
    app::Uygulama& k_;
};

// No lock guards this map, so it must be used from one thread.
std::map<app::Uygulama*, std::unique_ptr<TelefonSunucusu>>& sunucular() {
    static std::map<app::Uygulama*, std::unique_ptr<TelefonSunucusu>> m;
    return m;
}

}  // namespace

// Returns a live reference into the shell's settings and repairs them on the way: a missing or
// non-object "telefon" entry is replaced by an empty object.
Json& ayarlar(app::Uygulama& kabuk) {
    Json& a = kabuk.ayarlar();
    if (!a.contains("telefon") || !a["telefon"].is_object()) a["telefon"] = Json::object();
    // The PIN lives in the private phone folder, never in the shared file.
    a["telefon"].erase("telefon_pin");
    return a["telefon"];
}

TelefonSunucusu& sunucu(app::Uygulama& kabuk) {
    auto& m = sunucular();
    if (auto it = m.find(&kabuk); it != m.end()) return *it->second;
    const Json& a = ayarlar(kabuk);
    SunucuAyari s;
    // The value is compared as a long long before it is narrowed, so a huge number can't wrap into
    // the range. Outside 1 to 65535 the default port stays. The setting is read only when the
    // server is built.
    if (auto it = a.find("port"); it != a.end() && it->is_number_integer() && it->get<long long>() > 0 &&
                                  it->get<long long>() < 65536)
        s.port = it->get<int>();
    auto& yeni = m[&kabuk];
    yeni = std::make_unique<TelefonSunucusu>(std::make_shared<KabukKaynagi>(kabuk), s);
    return *yeni;
}

namespace {
std::map<app::Uygulama*, std::unique_ptr<Yukleyici>>& yukleyiciler() {
    static std::map<app::Uygulama*, std::unique_ptr<Yukleyici>> m;
    return m;
}
}  // namespace

// Also builds a new uploader if kapat has erased the earlier one. Settings, transfer and
// main-thread runner are left unset, so the defaults described at Baglanti apply.
Yukleyici& yukleyici(app::Uygulama& kabuk) {
    auto& y = yukleyiciler()[&kabuk];
    if (!y) {
        Yukleyici::Baglanti b;
        b.y = &kabuk.y();
        b.kaynak = std::make_shared<KabukKaynagi>(kabuk);
        y = std::make_unique<Yukleyici>(std::move(b));
    }
    return *y;
}

void acilista_baslat(app::Uygulama& kabuk) {
    const Json& a = ayarlar(kabuk);
    auto it = a.find("acilista");
    // Only a real boolean true starts the server; a missing entry or another type counts as off.
    if (it == a.end() || !it->is_boolean() || !it->get<bool>()) return;
    sunucu(kabuk).baslat();
    kabuk._kaydet();
}

void kapat(app::Uygulama& kabuk) {
    // Looks the server up with find because sunucu would build one just to stop it.
    auto& m = sunucular();
    // The server object stays until the program ends (an open phone window
    // still points at it); only its listener and threads end here.
    if (auto it = m.find(&kabuk); it != m.end()) it->second->durdur();
    // The uploader ends its transfer and its worker while the interpreter
    // that carries its timer is still there.
    yukleyiciler().erase(&kabuk);
}

void goster(app::Uygulama& kabuk, const std::string& ust) {
    TelefonBaglami b;
    b.y = &kabuk.y();
    b.sunucu = &sunucu(kabuk);
    // Called for its effect: "telefon" must be an object before JsonYeri refers to it, and sunucu
    // skips this step when the server already exists.
    ayarlar(kabuk);
    b.ayarlar = JsonYeri(&kabuk.ayarlar(), {"telefon"});
    b.kaydet = [&kabuk] { kabuk._kaydet(); };
    b.bulut_durumu = [&kabuk] { return yukleyici(kabuk).son_durum(); };
    b.bulut_sunucusu = [] {
        // Reads the file again at each call, so the window follows changed settings; the name is
        // empty when the service is off.
        const auto a = bulut_ayari_oku(bulut_dosyasi());
        return a ? bulut_sunucu_adi(a->adres) : std::string();
    };
    b.evet_hayir = [&kabuk](const std::string& u, const std::string& baslik, const std::string& metin) {
        return kabuk.kutular().evet_hayir(u, baslik, metin);
    };
    // Calls the overload that takes a TelefonBaglami, not this function again.
    goster(std::move(b), ust);
}

void kabuga_bagla() {
    // Files an earlier run was making for phones when it ended.
    try {
        // A failed clean-up is ignored so that the hooks below are still installed.
        kalan_gecicileri_sil(std::filesystem::temp_directory_path());
    } catch (const std::exception&) {
    }
    app::kancalar().telefon_acilis = [](app::Uygulama& k) { acilista_baslat(k); };
    app::kancalar().telefon_kapat = [](app::Uygulama& k) { kapat(k); };
    app::kancalar().telefon_penceresi = [](app::Uygulama& k, const std::string& ust) { goster(k, ust); };
}

}  // namespace velmorak::telefon
