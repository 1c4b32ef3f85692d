// The application shell: construction, sign-in, splash, the start-up step and
// its timers, nesting windows and files, the settings save and the exit.
#include "app/uygulama.h"

#include "app/ayar_deposu.h"
#include "app/basla.h"
#include "app/ekran_goruntusu.h"
#include "app/fiyat_ayarlari.h"
#include "app/giris.h"
#include "app/kurtarma_istemi.h"
#include "cam/kesim_plani.h"
#include "cam/parametre.h"
#include "core/errors.h"
#include "core/text.h"
#include "engine/hizlandirici.h"
#include "engine/paralel.h"
#include "parts/cizim_model.h"
#include "platform/dosya_deseni.h"
#include "system/gunluk.h"
#include "system/pencere_konum.h"
#include "system/sistem_tk.h"
#include "system/tek_kopya.h"
#include "system/uygulama_yollari.h"
#include "tk/modal.h"
#include "tk/ondeki_pencere.h"
#include "ui/acilis.h"
#include "ui/dil.h"
#include "ui/guncelleme_tk.h"
#include "ui/marka.h"
#include "ui/simge.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace velmorak::app {

KabukKancalari& kancalar() {
    static KabukKancalari k;
    return k;
}

namespace {

std::string hata_yazisi(const std::exception& e) {
    return e.what();
}

}  // namespace

Uygulama::Uygulama(tk::Yorumlayici& y, UygulamaSecenekleri secenek)
    : y_(y), secenek_(std::move(secenek)) {
    // The parameter library and the G-code templates live where the
    // settings do: a user who cannot write the program's folder keeps them
    // in the per-user data folder.
    Kutuphane::program_klasoru_bagla([] { return program_klasoru(); });
    ayar_yolu_ = secenek_.ayar_dosyasi.empty() ? ayarlar_dosyasi() : secenek_.ayar_dosyasi;
    kutular_ = secenek_.kutular ? *secenek_.kutular : tk_kutulari(y_);
    try {
        pencere_konum::kur(y_);
    } catch (const std::exception&) {
    }
    if (secenek_.ekran_goruntusu) {
        try {
            ekran_goruntusu::kur(y_);
        } catch (const std::exception&) {
        }
    }
    if (secenek_.cokme_yakala) {
        try {
            cokme_bilgileri_ayarla([] { return std::string(ui::SURUM); }, {});
            cokme_yakala(y_);
            bildirim_ayarla(tk_bildirimi(y_));
            donma_bekcisi_kur(y_);
        } catch (const std::exception&) {
        }
    }
    K_ = tk::ekran_olcegi(y_);
    ui::ekran_olcegi_ayarla(K_);
    y_.cagir("wm", "title", kok_, tk::Ham{ui::URUN_ADI});
    y_.cagir(kok_, "configure", "-background", ZEMIN);
    ui::ikon_uygula(y_, kok_);

    // The settings are loaded once for the whole run.
    ayarlar_ = ayarlari_yukle(ayar_yolu_);

    fiyat_cerceve_ = ".fiyat_cerceve";
    fiyat_ic_ = fiyat_cerceve_ + ".ic";
    y_.cagir("frame", fiyat_cerceve_, "-background", ZEMIN);
    y_.cagir("frame", fiyat_ic_, "-background", BEYAZ, "-highlightbackground", GRI_DUGME, "-highlightthickness", 1);
    y_.cagir("pack", fiyat_ic_, "-fill", "both", "-expand", 1);
    if (kancalar().fiyat_araci) app_ = kancalar().fiyat_araci(*this, fiyat_ic_);
    y_.cagir("wm", "withdraw", kok_);
}

Uygulama::~Uygulama() {
    *canli_ = false;
    ana_ekran_nesnesi.reset();
    acilis_.reset();
    zamanlayicilar_.clear();
    kurtarma_.reset();
    ayar_penceresi_.reset();
    denetleyici_.reset();
    nestler.clear();
    app_.reset();
    kendi_degiskenler_.reset();
    if (dinleniyor_) dinlemeyi_bitir();
}

int Uygulama::_px(double v) const {
    return static_cast<int>(std::trunc(v * K_));
}

FiyatDegiskenleri& Uygulama::fiyat_degiskenleri() {
    if (app_) return app_->degiskenler();
    if (!kendi_degiskenler_)
        kendi_degiskenler_ = fiyat_degiskenleri_olustur(y_, ayarlar_, [this] { ayarlari_yaz(); });
    return *kendi_degiskenler_;
}

void Uygulama::adim(const char* ad) {
    adimlar_.emplace_back(ad);
}

void Uygulama::zamanla(int ms, std::function<void()> fn) {
    // Spent timers are dropped now and then so the list stays short.
    std::erase_if(zamanlayicilar_, [](const tk::Zamanlayici& z) { return !z.bekliyor(); });
    zamanlayicilar_.push_back(y_.sonra(ms, std::move(fn)));
}

void Uygulama::kurtarma_sonra(int ms, std::function<void()> fn) {
    zamanla(ms, [this, fn = std::move(fn)]() mutable {
        if (_kurtarma_bekliyor())
            kurtarma_sonra(150, std::move(fn));
        else
            fn();
    });
}

// --- settings ----------------------------------------------------------------------------

void Uygulama::ayarlari_yaz() {
    ayarlari_kaydet(ayarlar_, ayar_yolu_);
}

void Uygulama::tum_ayarlari_yaz() {
    if (app_)
        app_->ayarlari_kaydet_disaridan();
    else if (kendi_degiskenler_)
        kendi_degiskenler_->tum_kaydet();
    else
        ayarlari_yaz();
}

bool Uygulama::_kaydet() {
    try {
        tum_ayarlari_yaz();
        return true;
    } catch (const std::exception& e) {
        log().error("Ayarlar kaydedilemedi: {}", hata_yazisi(e));
        try {
            kutular_.mesaj(kok_, "hata", "Hata", t("Ayarlar kaydedilemedi:") + "\n" + hata_yazisi(e));
        } catch (const std::exception&) {
        }
        return false;
    }
}

// --- start ---------------------------------------------------------------------------------

bool Uygulama::giris() {
    if (!giris_gerekli(ayarlar_)) return true;
    Json onceki = ayarlar_["kullanicilar"];
    auto k = giris_sor(y_, kok_, ayarlar_);
    if (!k) return false;
    kullanici_ = *k;
    // An old-form record that matched was upgraded: store the new form.
    if (ayarlar_["kullanicilar"] != onceki) _kaydet();
    return true;
}

void Uygulama::acilis_baslat() {
    std::weak_ptr<bool> canli = canli_;
    acilis_ = std::make_unique<ui::AcilisEkrani>(
        y_, kok_,
        [this, canli] {
            if (canli.lock()) _acilis_bitti();
        },
        secenek_.zaman.acilis);
}

int Uygulama::calistir() {
    if (!giris()) {
        y_.cagir("destroy", kok_);
        return 1;
    }
    acilis_baslat();
    y_.ana_dongu();
    return 0;
}

void Uygulama::_acilis_bitti() {
    adim("acilis_bitti");
    try {
        _giris_sonrasi();
    } catch (const TkHatasi&) {
    }
}

void Uygulama::bos_ana_ekran() {
    const std::string govde = ".ana";
    y_.cagir("frame", govde, "-background", ZEMIN);
    y_.cagir("pack", govde, "-side", "left", "-fill", "both", "-expand", 1);
    y_.cagir("label", govde + ".ad", "-text", tk::Ham{ui::URUN_ADI}, "-background", ZEMIN, "-foreground", YAZI,
             "-font", tk::liste("Segoe UI", 22, "bold"));
    y_.cagir("label", govde + ".alt", "-text", ALT_BASLIK, "-background", ZEMIN, "-foreground", SOLUK, "-font",
             tk::liste("Segoe UI", 11));
    y_.cagir("place", govde + ".ad", "-relx", 0.5, "-rely", 0.42, "-anchor", "s");
    y_.cagir("place", govde + ".alt", "-relx", 0.5, "-rely", 0.42, "-anchor", "n", "-y", _px(6));
    // Until the home screen arrives the price tool (when one is built) stands at the right.
    if (app_) {
        y_.cagir("pack", fiyat_cerceve_, "-side", "right", "-fill", "y", "-padx", _px(12), "-pady", _px(12));
        y_.cagir("pack", "propagate", fiyat_cerceve_, 0);
        y_.cagir(fiyat_cerceve_, "configure", "-width", _px(380));
    }

    const std::string menu = ".menu";
    y_.cagir("menu", menu, "-tearoff", 0);
    y_.cagir("menu", menu + ".dosya", "-tearoff", 0);
    y_.cagir(menu, "add", "cascade", "-label", "Dosya", "-menu", menu + ".dosya");
    const std::string m = menu + ".dosya";
    y_.cagir(m, "add", "command", "-label", "Dosya aç…", "-command", y_.geri_cagri(menu, [this] { dosya_ac(); }));
    y_.cagir(m, "add", "command", "-label", "Yeni yuva oluştur…", "-command",
             y_.geri_cagri(menu, [this] { yeni_yuva(); }));
    if (!kancalar().yeni_yuva) y_.cagir(m, "entryconfigure", "end", "-state", "disabled");
    y_.cagir(m, "add", "command", "-label", "Fiyat ayarları", "-command",
             y_.geri_cagri(menu, [this] { fiyat_ayarlarini_ac(); }));
    y_.cagir(m, "add", "command", "-label", "Güncellemeleri denetle…", "-command",
             y_.geri_cagri(menu, [this] { guncelleme_denetle(); }));
    y_.cagir(m, "add", "separator");
    y_.cagir(m, "add", "command", "-label", "Çıkış", "-command", y_.geri_cagri(menu, [this] { _cikis(); }));
    y_.cagir(kok_, "configure", "-menu", menu);
    y_.cagir("wm", "minsize", kok_, _px(900), _px(600));
    y_.cagir("wm", "geometry", kok_, std::to_string(_px(1280)) + "x" + std::to_string(_px(800)));
    y_.cagir("wm", "protocol", kok_, "WM_DELETE_WINDOW", y_.geri_cagri("", [this] { cikis_iste(); }));
}

void Uygulama::_giris_sonrasi() {
    std::exception_ptr hata;
    try {
        if (kancalar().ana_ekran)
            kancalar().ana_ekran(*this);
        else
            bos_ana_ekran();
    } catch (...) {
        hata = std::current_exception();
    }
    _tam_ekran_goster();
    if (hata) std::rethrow_exception(hata);
    zamanla(secenek_.zaman.adim, [this] { _baslangic_adimlari(); });
    if (secenek_.tek_kopya_dinle) {
        try {
            std::weak_ptr<bool> canli = canli_;
            dinle([this, canli](const std::vector<std::string>& dosyalar, const std::vector<std::string>& secenekler) {
                // Listener thread: only hand the paths to the main loop.
                tk::post_to_main([this, canli, dosyalar, secenekler] {
                    if (canli.lock()) _disaridan(dosyalar, secenekler);
                });
            });
            dinleniyor_ = true;
        } catch (const std::exception& e) {
            log().error("Tek kopya dinleyicisi kurulamadı: {}", hata_yazisi(e));
        }
    }
}

void Uygulama::_tam_ekran_goster() {
    try {
        y_.guncelle_bosta();
        try {
            tk::maximize(y_, kok_);
        } catch (const TkHatasi&) {
        }
        y_.cagir("wm", "deiconify", kok_);
        y_.cagir("raise", kok_);
        y_.cagir("focus", "-force", kok_);
    } catch (const TkHatasi&) {
    }
}

void Uygulama::_baslangic_adimlari() {
    adim("adim");
    const Zamanlar& z = secenek_.zaman;
    if (z.surum_denetimi) {
        try {
            denetleyici_ = ui::guncelleme::baslat(y_, kok_, dil::yazici(), z.surum_gecikme);
        } catch (const std::exception& e) {
            log().error("Güncelleme denetimi başlatılamadı: {}", hata_yazisi(e));
        }
    }
    std::vector<std::string> bulunamayan, secenekler;
    bulunamayan.swap(_bulunamayan_acilis_dosyalari);
    secenekler.swap(_bilinmeyen_secenekler);
    if (!_acilis_dosyalari.empty() || !bulunamayan.empty() || !secenekler.empty()) {
        std::vector<std::string> dosyalar;
        dosyalar.swap(_acilis_dosyalari);
        zamanla(z.dosyalar, [this, dosyalar, bulunamayan, secenekler]() mutable {
            _komut_satiri_bildir(bulunamayan, secenekler, dosyalar);
            if (dosyalar.empty()) return;
            adim("dosyalar");
            _dosyalari_ac(dosyalar);
        });
    }
    zamanla(z.kurtarma, [this] {
        adim("kurtarma");
        _kurtarma_sor();
    });
    zamanla(z.telefon, [this] {
        adim("telefon");
        _telefon_acilis();
    });
    _hesap_birimi_hazirla();
}

void Uygulama::_hesap_birimi_hazirla() {
    try {
        hizlandirici::tercih_ayarla(ayar_yazisi(ayarlar_, "hesap_birimi", "Otomatik"));
        paralel::ayarla("isci_sayisi", Json(std::max<long long>(0, ayar_tamsayisi(ayarlar_, "isci_sayisi", 0))));
        paralel::ayarla("gpu_tarama", Json(ayar_mantigi(ayarlar_, "gpu_tarama", true)));
        if (ayar_mantigi(ayarlar_, "paralel_arama", true))
            zamanla(secenek_.zaman.isit, [this] {
                adim("isit");
                if (kancalar().isci_isit) kancalar().isci_isit();
            });
    } catch (const std::exception& e) {
        log().error("Hesap birimi hazırlanamadı: {}", hata_yazisi(e));
    }
}

void Uygulama::_telefon_acilis() {
    try {
        if (kancalar().telefon_acilis) kancalar().telefon_acilis(*this);
    } catch (const std::exception& e) {
        log().error("Telefon bağlantısı başlatılamadı: {}", hata_yazisi(e));
    }
}

// --- nesting windows and files ----------------------------------------------------------

bool Uygulama::_pencere_var(const NestPenceresi& n) {
    try {
        return y_.var_mi(n.pen());
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<NestPenceresi> Uygulama::nest() {
    std::erase_if(nestler, [this](const auto& n) { return !n || !_pencere_var(*n); });
    return nestler.empty() ? nullptr : nestler.back();
}

void Uygulama::_nest_etkin(const std::shared_ptr<NestPenceresi>& n) {
    auto it = std::find(nestler.begin(), nestler.end(), n);
    if (it == nestler.end() || it + 1 == nestler.end()) return;
    nestler.erase(it);
    nestler.push_back(n);
}

bool Uygulama::ayni_yol(const std::string& a, const std::string& b) {
    std::error_code ec;
    auto norm = [&](const std::string& s) {
        fs::path p = fs::absolute(fs::path(s), ec);
        return p.lexically_normal().string();
    };
    return norm(a) == norm(b);
}

std::shared_ptr<NestPenceresi> Uygulama::_yerlesim_ac(Is&& is_, const std::vector<std::string>& dxfler,
                                                      bool yeni_pencere, const yukleme::Analiz_haritasi& onbellek) {
    if (is_.dosya_yolu && !is_.dosya_yolu->empty()) {
        for (const auto& n : std::vector(nestler)) {
            if (!n || !_pencere_var(*n)) continue;
            auto yol = n->dosya_yolu();
            if (!yol || yol->empty() || !ayni_yol(*yol, *is_.dosya_yolu)) continue;
            if (!yeni_pencere) {
                one_getir(y_, n->pen());
                return n;
            }
            // The same project is open already: this job opens as a new,
            // unsaved job, so that saving it never overwrites the open one.
            is_.dosya_yolu.reset();
            is_.degisti = true;
            break;
        }
    }
    if (!kancalar().nest_penceresi) {
        log().warn("Yerleşim penceresi bu sürümde yok; iş açılamadı");
        kutular_.mesaj(kok_, "bilgi", "Bilgi", "Yerleşim penceresi bu sürümde henüz yok.");
        return nullptr;
    }
    try {
        pencere_konum::hatirla(y_, kok_);
    } catch (const std::exception&) {
    }
    auto n = kancalar().nest_penceresi(*this, std::move(is_));
    if (!n || !_pencere_var(*n)) return nullptr;
    nestler.push_back(n);
    std::weak_ptr<NestPenceresi> zayif = n;
    std::weak_ptr<bool> canli = canli_;
    const std::string pen = n->pen();
    y_.bagla(
        pen, "<Destroy>",
        [this, zayif, canli, pen](tk::Olay& o) {
            if (o.widget != pen || !canli.lock()) return;
            if (auto s = zayif.lock()) std::erase(nestler, s);
            try {
                if (kancalar().ana_ekran_yenile) kancalar().ana_ekran_yenile(*this);
                if (nest() == nullptr && y_.var_mi(kok_)) one_getir(y_, kok_);
                _kurtarma_onde_tut();
            } catch (const std::exception&) {
            }
        },
        true);
    y_.bagla(
        pen, "<FocusIn>",
        [this, zayif, canli](tk::Olay&) {
            if (!canli.lock()) return;
            if (auto s = zayif.lock()) _nest_etkin(s);
            // The focus a window manager gives the new window goes on to the
            // prompt it waits for.
            _kurtarma_onde_tut();
        },
        true);
    // A project opened while the recovery prompt waits (from the command
    // line or a recent card) does not cover it, once it is on the screen.
    y_.bagla(
        pen, "<Map>",
        [this, canli, pen](tk::Olay& o) {
            if (o.widget == pen && canli.lock()) _kurtarma_onde_tut();
        },
        true);
    _kurtarma_onde_tut();
    if (!dxfler.empty()) {
        // The drawings' task window holds the grab while it waits: it opens
        // once the recovery prompt is answered.
        kurtarma_sonra(400, [this, zayif, dxfler, onbellek] {
            if (auto s = zayif.lock(); s && _pencere_var(*s)) s->_dxf_ekle(dxfler, onbellek);
        });
    }
    return n;
}

void Uygulama::dosya_ac() {
    // Every pattern in both letter cases: a drawing named PARCA.DXF is a
    // supported file too.
    auto desen = [](std::vector<std::string> d) {
        std::string s;
        for (const std::string& x : platform::dosya_desenleri(d)) s += (s.empty() ? "" : " ") + x;
        return s;
    };
    const std::string cizim(CIZIM_DESENI);
    const std::vector<std::string> fiyat = {"*.nrp2", "*.nrp", "*.lxds", "*.lxd", "*.nsds"};
    std::vector<std::string> hepsi = {"*.nest", cizim};
    hepsi.insert(hepsi.end(), fiyat.begin(), fiyat.end());
    const std::string yol = kutular_.dosya_ac(kok_, "Dosya aç",
                                              {{"Desteklenen dosyalar", desen(hepsi)},
                                               {"Yerleşim projesi", desen({"*.nest"})},
                                               {"Çizim (" + std::string(CIZIM_ADI) + ")", desen({cizim})},
                                               {"CypNest dosyası (fiyat)", desen(fiyat)}});
    if (yol.empty()) return;
    const std::string uz = uzanti_kucuk(yol);
    if (uz == ".nest")
        proje_ac(yol);
    else if (uz == ".dxf" || uz == ".dwg")
        yeni_yuva(false, {yol});
    else
        fiyat_dosyasi_ac(yol);
}

void Uygulama::fiyat_dosyasi_ac(const std::string& yol) {
    if (kancalar().ana_ekran_bolum) kancalar().ana_ekran_bolum(*this, "fiyat");
    if (app_) app_->dosyayi_isle(yol);
}

void Uygulama::son_dosya_ekle(const std::string& yol) {
    Json& liste = ayarlar_["son_dosyalar"];
    if (!liste.is_array()) liste = Json::array();
    // Stored absolute and normalised; an entry naming the same file in
    // another spelling ("/a/x/../b.nest") leaves for the new head.
    std::error_code ec;
    const std::string bas = fs::absolute(fs::path(yol), ec).lexically_normal().string();
    Json yeni = Json::array({ec ? yol : bas});
    for (const auto& e : liste)
        if (!(e.is_string() && ayni_yol(e.get<std::string>(), yol)) && yeni.size() < SON_DOSYA_SAYISI)
            yeni.push_back(e);
    liste = std::move(yeni);
    _kaydet();
}

Uygulama::OnerilenAd Uygulama::_onerilen_ad(std::time_t simdi) {
    std::tm tm{};
    localtime_r(&simdi, &tm);
    char tarih[16];
    std::strftime(tarih, sizeof tarih, "%Y%m%d", &tm);
    Json& sayac = ayarlar_["gorev_sayac"];
    if (!sayac.is_object()) sayac = Json::object();
    OnerilenAd o;
    o.tarih = tarih;
    long long son = std::max<long long>(0, ayar_tamsayisi(sayac, o.tarih, 0));
    std::erase_if(ayrilan_adlar_, [](const auto& w) { return w.expired(); });
    for (const auto& w : ayrilan_adlar_)
        if (auto a = w.lock(); a && !a->birakildi && a->tarih == o.tarih) son = std::max(son, a->sayi);
    o.sayi = son + 1;
    char sayi[32];
    std::snprintf(sayi, sizeof sayi, "%03lld", o.sayi);
    o.ad = o.tarih + sayi;
    // The hold goes with the suggestion's last copy.
    o.ayrilan = std::make_shared<AyrilanAd>(AyrilanAd{o.tarih, o.sayi, false});
    ayrilan_adlar_.push_back(o.ayrilan);
    return o;
}

void Uygulama::gorev_sayaci_ilerlet(const std::string& is_adi, const OnerilenAd& oneri) {
    if (oneri.ayrilan) oneri.ayrilan->birakildi = true;
    if (is_adi != oneri.ad) return;
    const Json& sayac = ayarlar_["gorev_sayac"];
    const long long simdiki = sayac.is_object() ? ayar_tamsayisi(sayac, oneri.tarih, 0) : 0;
    ayarlar_["gorev_sayac"] = Json{{oneri.tarih, std::max(simdiki, oneri.sayi)}};
}

void Uygulama::proje_ac(const std::string& yol) {
    std::pair<Is, std::vector<std::string>> okunan;
    try {
        okunan = Is::ac(yol);
    } catch (const std::exception& e) {
        // Composed whole, as the nesting window's open does: the box
        // translates the heading and the reason together, in one language.
        kutular_.mesaj(kok_, "hata", "Hata", "Proje açılamadı:\n" + hata_yazisi(e));
        return;
    }
    son_dosya_ekle(yol);
    acilan_isi_ac(std::move(okunan.first), okunan.second);
}

std::shared_ptr<NestPenceresi> Uygulama::acilan_isi_ac(Is&& is_, const std::vector<std::string>& eksikler,
                                                       bool yeni_pencere) {
    // Common-edge groups the plan cuts copy by copy, and why.
    const std::vector<std::string> gruplar = ortak_grup_uyarilari(is_);
    const std::vector<std::string> buyuk = cok_buyuk_parcalar(is_.parcalar);
    const std::vector<std::string> uyarilar = proje_uyarilari(is_);
    auto acilan = _yerlesim_ac(std::move(is_), {}, yeni_pencere);
    const auto kutu = [this](const char* tur, const char* baslik, const std::vector<std::string>& satirlar,
                             std::string metin = {}) {
        if (satirlar.empty()) return;
        for (const std::string& s : satirlar) metin += (metin.empty() ? "" : "\n") + s;
        auto n = nest();
        kutular_.mesaj(n ? n->pen() : kok_, tur, baslik, metin);
    };
    // The entries stay in the job as stored: saving it drops none of them.
    std::vector<std::string> eksik = eksikler;
    if (!eksik.empty()) eksik.push_back(t(EKSIK_PARCA_KALIR));
    kutu("uyari", "Eksik parça", eksik, t("Şu parçalar yüklenemedi:"));
    // States the window's own commands reach, opened as saved and told.
    kutu("uyari", "Projede dikkat edilecekler", uyarilar);
    // A part the engine cannot place is a finding here as in the drawing check.
    kutu("uyari", "Parça çok büyük", buyuk);
    kutu("uyari", "Ortak kenar grupları", gruplar);
    return acilan;
}

void Uygulama::_dosyalari_ac(const std::vector<std::string>& dosyalar) {
    std::vector<std::string> cizimler;
    for (const auto& yol : dosyalar) {
        const std::string uz = uzanti_kucuk(yol);
        if (uz == ".nest")
            proje_ac(yol);
        else if (uz == ".dxf" || uz == ".dwg")
            cizimler.push_back(yol);
        else if (uz == ".nrp2" || uz == ".nrp" || uz == ".lxds" || uz == ".lxd" || uz == ".nsds") {
            fiyat_dosyasi_ac(yol);
        }
    }
    // The drawings' nest task window holds the grab while it waits: it
    // opens once the recovery prompt is answered, so that the prompt in
    // front is the one that works.
    if (!cizimler.empty()) kurtarma_sonra(0, [this, cizimler] { yeni_yuva(false, cizimler); });
}

void Uygulama::_disaridan(const std::vector<std::string>& dosyalar, const std::vector<std::string>& secenekler) {
    adim("disaridan");
    one_getir(y_, kok_);
    // A later start hands over the files its command line named that it
    // found missing too, and its unknown options: they are named here. Its
    // paths are judged again as a command line's words (they are absolute).
    KomutSatiri k = komut_satiri(dosyalar);
    k.secenekler.insert(k.secenekler.end(), secenekler.begin(), secenekler.end());
    _komut_satiri_bildir(k.bulunamayanlar, k.secenekler, k.dosyalar);
    if (!k.dosyalar.empty()) _dosyalari_ac(k.dosyalar);
}

void Uygulama::_komut_satiri_bildir(const std::vector<std::string>& bulunamayan,
                                    const std::vector<std::string>& secenekler, std::vector<std::string>& dosyalar) {
    // A drawing goes to a new job only when it can be read: one that
    // cannot (a folder the user may not read, a loop of links) would leave
    // an empty job and a reason-less refusal behind. Projects and price
    // files name their own reason where they open.
    std::vector<std::pair<std::string, int>> acilamayan;
    std::erase_if(dosyalar, [&acilamayan](const std::string& yol) {
        const std::string uz = uzanti_kucuk(yol);
        if (uz != ".dxf" && uz != ".dwg") return false;
        const int fd = ::open(yol.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return false;
        }
        acilamayan.emplace_back(yol, errno);
        return true;
    });
    if (bulunamayan.empty() && secenekler.empty() && acilamayan.empty()) return;
    std::string metin;
    auto satir = [&metin](const std::string& s) { metin += (metin.empty() ? "" : "\n") + s; };
    for (const std::string& b : bulunamayan) {
        log().warn("Komut satırındaki dosya bulunamadı: {}", b);
        satir(t_doldur("Komut satırındaki dosya bulunamadı: {0}", {b}));
    }
    for (const auto& [yol, hata_no] : acilamayan) {
        const std::string neden = sistem_nedeni(hata_no);
        log().warn("Komut satırındaki dosya açılamadı: {} ({})", yol, neden);
        satir(t_doldur("Komut satırındaki dosya açılamadı: {0} ({1})", {oldugu_gibi(yol), t(neden)}));
    }
    for (const std::string& s : secenekler) {
        log().warn("Bilinmeyen komut satırı seçeneği: {}", s);
        satir(t_doldur("Bilinmeyen komut satırı seçeneği: {0}", {s}));
    }
    kutular_.mesaj(tk::ondeki_pencere(y_, kok_), "uyari", "Komut satırı", metin);
}

void Uygulama::_dxf_ile_yeni() {
    if (!kancalar().ithalat) return;
    if (!ayarlar_.contains("nest") || !ayarlar_["nest"].is_object()) ayarlar_["nest"] = Json::object();
    auto deger = [this](const char* ad) {
        const Json& n = ayarlar_["nest"];
        return n.contains(ad) ? n[ad] : Json();
    };
    std::optional<std::string> klasor;
    if (const Json k = deger("son_klasor"); k.is_string()) klasor = k.get<std::string>();
    yukleme::Secim s = kancalar().ithalat(*this, klasor, deger("on_tanim"), deger("ithalat"));
    ayarlar_["nest"]["ithalat"] = std::move(s.secenek);
    if (s.yollar.empty()) return;
    ayarlar_["nest"]["son_klasor"] = std::filesystem::path(s.yollar.front()).parent_path().string();
    yeni_yuva(false, s.yollar, s.analizler);
}

void Uygulama::yeni_yuva(bool hizli, const std::vector<std::string>& dxfler, const yukleme::Analiz_haritasi& onbellek) {
    if (kancalar().yeni_yuva) {
        kancalar().yeni_yuva(*this, hizli, dxfler, onbellek);
        return;
    }
    log().warn("Yeni yuva bu sürümde yok; {} çizim açılmadı", dxfler.size());
    kutular_.mesaj(kok_, "bilgi", "Bilgi", "Yerleşim penceresi bu sürümde henüz yok.");
}

// --- recovery, version check, settings window, exit --------------------------------------

void Uygulama::_kurtarma_sor() {
    kurtarma_ = kurtarma_sor(*this);
}

void Uygulama::_kurtarma_onde_tut() {
    auto k = std::static_pointer_cast<KurtarmaIstemi>(kurtarma_);
    if (!k) return;
    auto n = nest();
    k->onde_tut(n ? n->pen() : kok_);
}

bool Uygulama::_kurtarma_bekliyor() {
    auto k = std::static_pointer_cast<KurtarmaIstemi>(kurtarma_);
    return k && k->bekliyor();
}

void Uygulama::guncelleme_denetle(const std::string& ust) {
    ui::guncelleme::elle_denetle(y_, ust.empty() ? kok_ : ust, dil::yazici());
}

void Uygulama::telefon_penceresi(const std::string& ust) {
    if (!kancalar().telefon_penceresi) return;
    // Without a window to open over (the home screen's menu), over the one
    // the user has in front: as a child of a nesting window behind the home
    // screen it would come up behind the home screen.
    const std::string ebeveyn = ust.empty() ? tk::ondeki_pencere(y_, kok_) : ust;
    kancalar().telefon_penceresi(*this, ebeveyn);
}

void Uygulama::yeni_cizim() {
    if (kancalar().yeni_cizim) kancalar().yeni_cizim(*this);
}

void Uygulama::fiyat_ayarlarini_ac() {
    if (auto p = std::static_pointer_cast<AyarPenceresi>(ayar_penceresi_); p && p->acik()) {
        p->one_getir();
        return;
    }
    ayar_penceresi_.reset();
    AyarPenceresiBaglantisi b;
    b.kutular = kutular_;
    b.ayarlari_yaz = [this] { ayarlari_yaz(); };
    ayar_penceresi_ = std::make_shared<AyarPenceresi>(y_, kok_, ayarlar_, fiyat_degiskenleri(), std::move(b));
}

void Uygulama::cikis_iste() {
    tk::kapanis_iste(y_, kok_.empty() ? "." : kok_, [this] { _cikis(); }, canli_, [this] { return _cikis_sor(); });
}

// While a wait stands (an export's, say) the job windows' questions come
// before it is given up: a "İptal" anywhere leaves every window and wait as
// it stood.
bool Uygulama::_cikis_sor() {
    auto sira = nestler;
    std::reverse(sira.begin(), sira.end());
    for (const auto& n : sira) {
        if (!n || !_pencere_var(*n)) continue;
        one_getir(y_, n->pen());
        bool git = false;
        try {
            git = n->kapanisi_sor();
        } catch (const TkHatasi&) {
        }
        if (!git) {
            for (const auto& m : nestler)
                if (m) m->kapanis_sorusunu_unut();
            return false;
        }
    }
    return true;
}

void Uygulama::_cikis() {
    auto sira = nestler;
    std::reverse(sira.begin(), sira.end());
    for (const auto& n : sira) {
        if (!n || !_pencere_var(*n)) continue;
        // The window comes forward first: its question about unsaved
        // changes would otherwise open behind the home screen, where the
        // exit was chosen, and the program would look frozen.
        one_getir(y_, n->pen());
        try {
            n->_kapat();
        } catch (const TkHatasi&) {
        }
        if (_pencere_var(*n)) {
            // The windows left stand: a later close asks them again.
            for (const auto& m : nestler)
                if (m) m->kapanis_sorusunu_unut();
            return;
        }
    }
    if (app_) app_->izlemeyi_durdur();
    try {
        if (kancalar().telefon_kapat) kancalar().telefon_kapat(*this);
    } catch (const std::exception&) {
    }
    // A failed save is told; the user may try again or leave without it.
    while (true) {
        try {
            tum_ayarlari_yaz();
            break;
        } catch (const std::exception& e) {
            log().error("Çıkışta ayarlar kaydedilemedi: {}", hata_yazisi(e));
            if (!kutular_.evet_hayir(kok_, "Hata",
                                     t("Ayarlar kaydedilemedi:") + "\n" + hata_yazisi(e) + "\n\n" +
                                         t("Yeniden denensin mi? (Hayır: kaydetmeden çık)")))
                break;
        }
    }
    // Whatever holds Tk objects (the home screen's images and widgets, the
    // splash, timers) lets go of them while the root window still stands:
    // once it is destroyed Tk refuses every window command.
    ana_ekran_nesnesi.reset();
    acilis_.reset();
    zamanlayicilar_.clear();
    kurtarma_.reset();
    ayar_penceresi_.reset();
    denetleyici_.reset();
    y_.cagir("destroy", kok_);
}

}  // namespace velmorak::app
