// Windows of src/app and the version check for the window picture tool: the
// root window after start-up with the price tool ("kabuk"), the price
// settings dialog of a nesting window ("fiyat_ayarlari"), the settings
// window ("ayarlar_penceresi"), the user records window ("kullanici_penceresi"), the
// new-version notice ("surum_bildirimi") and the version row in its four
// states ("surum_satiri").
#include "bench/pencere_resmi.h"

#include "app/fiyat_araci_baglantisi.h"
#include "app/fiyat_ayarlari.h"
#include "app/giris.h"
#include "app/kurtarma_istemi.h"
#include "app/uygulama.h"
#include "dialogs/diyalog_kit.h"
#include "system/kurtarma.h"
#include "system/sifre.h"
#include "system/uygulama_yollari.h"
#include "ui/dil.h"
#include "ui/guncelleme_tk.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace velmorak;
using pencere_resmi::Ortam;

// A private data folder: the tool must not write into the program's own.
fs::path veri_klasoru() {
    static const fs::path k = [] {
        fs::path p = fs::temp_directory_path() / ("pencere_resmi_app_" + std::to_string(::getpid()));
        fs::create_directories(p);
        program_klasoru_ayarla(p);
        return p;
    }();
    return k;
}

Json ornek_ayarlar() {
    Json a = Json::object();
    a["firma"] = Json{{"ad", "Örnek Lazer Kesim Ltd."}, {"adres", "OSB 3. Cadde No: 12, Konya"},
                      {"telefon", "0332 000 00 00"}, {"eposta", "teklif@ornek.com.tr"}};
    a["kg_fiyati"] = "42,5";
    a["kesim_fiyati"] = "0.9";
    a["delme_fiyati"] = "0.15";
    a["gaz_ucretleri"] = Json{{"azot", "95"}};
    a["kar_marji"] = "20";
    a["kdv"] = "20";
    return a;
}

app::AyarPenceresiBaglantisi sessiz_baglanti() {
    app::AyarPenceresiBaglantisi b;
    b.kutular.mesaj = [](const std::string&, const std::string&, const std::string&, const std::string&) {};
    b.kutular.evet_hayir = [](const std::string&, const std::string&, const std::string&) { return false; };
    // The line the compute unit's detection gives on a machine without graphics libraries.
    b.algila = [](const std::string&) { return std::string("CPU: 16 çekirdek  —  CUDA kurulu değil (libcudart.so)"); };
    b.uygula = [](const Json&) {};
    return b;
}

// The settings window is transient for its parent: a withdrawn root would
// keep it hidden, so it stands over a small shown window here.
std::string ust_pencere(Ortam& o) {
    if (!o.y.var_mi(".ust")) {
        o.y.cagir("toplevel", ".ust", "-width", 200, "-height", 100);
        o.y.cagir("wm", "geometry", ".ust", "+0+0");
    }
    return ".ust";
}

struct AyarOrnegi {
    Json ayarlar = ornek_ayarlar();
    std::unique_ptr<app::FiyatDegiskenleri> d;
    std::unique_ptr<app::AyarPenceresi> p;
};

pencere_resmi::Kayit kabuk("kabuk", [](Ortam& o) {
    const fs::path veri = veri_klasoru();
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = veri / "ayarlar.json";
    s.zaman.acilis = 40;
    s.zaman.surum_denetimi = false;
    s.tek_kopya_dinle = false;
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    app::fiyat_aracini_bagla();
    auto u = o.tut(std::make_shared<app::Uygulama>(o.y, s));
    u->acilis_baslat();
    o.y.bekle([&] { return !u->adimlar().empty(); }, std::chrono::seconds(10));
    return std::string(".");
});

pencere_resmi::Kayit ayarlar_penceresi("ayarlar_penceresi", [](Ortam& o) {
    auto a = o.tut(std::make_shared<AyarOrnegi>());
    a->d = app::fiyat_degiskenleri_olustur(o.y, a->ayarlar, {});
    a->p = std::make_unique<app::AyarPenceresi>(o.y, ust_pencere(o), a->ayarlar, *a->d, sessiz_baglanti());
    o.y.bekle([&] { return o.y.cagir(a->p->durum_etiketi(), "cget", "-text").metin() != "Algılanıyor…"; },
              std::chrono::seconds(5));
    return a->p->yol();
});

pencere_resmi::Kayit kullanici("kullanici_penceresi", [](Ortam& o) {
    auto a = o.tut(std::make_shared<AyarOrnegi>());
    a->d = app::fiyat_degiskenleri_olustur(o.y, a->ayarlar, {});
    a->p = std::make_unique<app::AyarPenceresi>(o.y, ust_pencere(o), a->ayarlar, *a->d, sessiz_baglanti());
    a->p->kullanici_penceresi();
    auto* k = a->p->kullanici();
    k->ad.ata("ayse");
    k->s1.ata("yeni1");
    k->s2.ata("yeni1");
    return k->yol();
});

// The start-up sign-in after one wrong try.
pencere_resmi::Kayit giris("giris", [](Ortam& o) {
    struct Ornek {
        Json ayarlar = Json{{"giris_dogrulama", true}, {"kullanicilar", Json{{"ayse", sifre_ozeti("gizli1")}}}};
        std::unique_ptr<app::GirisPenceresi> p;
    };
    auto a = o.tut(std::make_shared<Ornek>());
    a->p = std::make_unique<app::GirisPenceresi>(o.y, ".", a->ayarlar);
    a->p->ad.ata("ayse");
    a->p->sifre.ata("yanlis");
    a->p->gir();
    a->p->sifre.ata("gizli");
    return a->p->yol();
});

// The crash-recovery prompt with three records (one never saved).
pencere_resmi::Kayit kurtarma("kurtarma", [](Ortam& o) {
    const fs::path veri = veri_klasoru();
    const std::pair<const char*, const char*> isler[] = {
        {"/home/atolye/isler/Kapak saclari.nest", "Kapak saclari"}, {"", "Braket 2 mm"}, {"", ""}};
    int i = 0;
    for (const auto& [asil, ad] : isler) {
        const fs::path yol = kurtarma_yolu("2025030" + std::to_string(5 - i) + "_101500_2147483646");
        Is is_;
        is_.ad = ad;
        is_.kaydet(yol.string());
        _atomik_yaz(_bilgi_yolu(yol), kurtarma_bilgisi(asil, ad));
        ++i;
    }
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = veri / "ayarlar.json";
    s.tek_kopya_dinle = false;
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    auto u = o.tut(std::make_shared<app::Uygulama>(o.y, s));
    o.y.cagir("wm", "deiconify", ".");  // the prompt is transient for the shown root window
    auto k = o.tut(app::kurtarma_sor(*u));
    return k->yol();
});

// The price settings dialog of a nesting window, shown without its wait.
pencere_resmi::Kayit fiyat_ayarlari("fiyat_ayarlari", [](Ortam& o) {
    auto a = o.tut(std::make_shared<AyarOrnegi>());
    a->d = app::fiyat_degiskenleri_olustur(o.y, a->ayarlar, {});
    auto dy = o.tut(std::shared_ptr<dialogs::Diyalog>(app::fiyat_diyalogu_kur(o.y, ust_pencere(o), *a->d)));
    dy->ac(false);
    return dy->pen();
});

ui::guncelleme::Bilgi ornek_bilgi(bool yeni) {
    ui::guncelleme::Bilgi b;
    b.mevcut = "1.3.27";
    b.son = yeni ? "1.3.28" : "1.3.27";
    b.yeni = yeni;
    b.indir = ui::guncelleme::ANA_SAYFA;
    b.notlar = "Ortak kenar kesiminde hızlanma, teklif PDF'inde yerleşim resimleri ve birkaç düzeltme.";
    return b;
}

pencere_resmi::Kayit bildirim("surum_bildirimi", [](Ortam& o) {
    ui::guncelleme::kimlik_ayarla("nest", "1.3.27");
    return ui::guncelleme::bildirim(o.y, ".", dil::yazici(), ornek_bilgi(true));
});

// Four rows: waiting, failed, up to date and update available.
pencere_resmi::Kayit satir("surum_satiri", [](Ortam& o) {
    ui::guncelleme::kimlik_ayarla("nest", "1.3.27");
    // No network for the picture: every row's own check answers nothing.
    ui::guncelleme::okuyucu_ayarla([](const std::string&) { return std::optional<Json>(); });
    const std::string p = ".satirlar";
    o.y.cagir("toplevel", p, "-bg", "#FFFFFF", "-padx", 16, "-pady", 12);
    o.y.cagir("wm", "title", p, tk::Ham{"VELMORAK"});
    std::vector<std::shared_ptr<ui::guncelleme::SurumSatiri>> satirlar;
    for (int i = 0; i < 4; ++i) {
        satirlar.push_back(
            o.tut(std::make_shared<ui::guncelleme::SurumSatiri>(o.y, p + ".s" + std::to_string(i), dil::yazici())));
        o.y.cagir("pack", satirlar.back()->yol(), "-fill", "x", "-pady", 4);
    }
    // The rows' own checks answer "nothing" soon; then each is set to its state.
    o.y.bekle([] { return false; }, std::chrono::milliseconds(500));
    satirlar[0]->_goster(std::nullopt, true);
    satirlar[1]->_goster(std::nullopt, false);
    satirlar[2]->_goster(ornek_bilgi(false));
    satirlar[3]->_goster(ornek_bilgi(true));
    return p;
});

}  // namespace
