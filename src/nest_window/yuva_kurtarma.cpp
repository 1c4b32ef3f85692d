// The window's safety net: the recovery record of the open job (polled every
// 5 s, deleted after a save and when the window goes), the phone sending
// that follows each record, the timed backups into the backup folder and
// the options window that sets them.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "core/errors.h"
#include "core/text.h"
#include "core/numbers.h"
#include "dialogs/genel_diyaloglar.h"
#include "nest_window/calistirici.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_bilgi.h"
#include "nest_window/yuva_durum.h"
#include "nest_window/yuva_komutlari.h"
#include "phone/bulut.h"
#include "platform/klasorler.h"
#include "system/kurtarma.h"

namespace velmorak::nest {

namespace {

constexpr int YOKLAMA_MS = 5000;
constexpr double SESSIZLIK_SN = 2.0;
constexpr double TELEFON_ARALIK_SN = 600.0;


void telefona_zamanla(NestPenceresi& n, double aralik = TELEFON_ARALIK_SN) {
    YuvaDurumu& d = yuva_durumu(n);
    if (d.telefon_bekleyen.bekliyor()) return;
    const double kalan = std::max(0.0, aralik - (simdi_sn() - d.telefon_son));
    NestPenceresi* np = &n;
    d.telefon_bekleyen = n.y.sonra(static_cast<int>(std::min(kalan, 86400.0) * 1000.0), [np] {
        YuvaDurumu& d = yuva_durumu(*np);
        if (!np->y.var_mi(np->pen())) return;
        // Only a configured, switched-on uploader gets the job.
        if (!telefon_yukleyici_acik()()) return;
        d.telefon_son = simdi_sn();
        np->_buluta_gonder();
    });
}

void kurtarma_baslat(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    if (!d.oturum.empty()) return;
    d.oturum = oturum_kimligi();
    NestPenceresi* np = &n;
    std::weak_ptr<YuvaDurumu> zayif = n.yuva;
    n.y.bagla(n.pen(), "<Destroy>", [zayif, pen = n.pen()](tk::Olay& e) {
        if (e.widget != pen) return;
        if (auto d = zayif.lock()) {
            d->kurtarma_is.iptal();
            d->telefon_bekleyen.iptal();
            d->yedek_is.iptal();
            if (!d->oturum.empty()) kurtarma_sil(d->oturum);
            d->kurtarma_var = false;
        }
    }, true);
    d.kurtarma_is = n.y.sonra(YOKLAMA_MS, [np] { _kurtarma_yokla(*np); });
}

Json& secenekler(NestPenceresi& n) { return dialogs::alt_ayar(n.is_->ayarlar, "secenekler"); }

void yedek_zamanla(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    d.yedek_is.iptal();
    const Json& s = secenekler(n);
    if (!truthy(s.value("yedek_aktif", Json(true)))) return;
    const std::optional<double> dk0 = as_number(s.value("yedek_dk", Json(20)));
    double dk = dk0 && std::isfinite(*dk0) && *dk0 != 0.0 ? std::trunc(*dk0) : 20.0;
    dk = std::clamp(dk, 1.0, 24.0 * 60.0);
    NestPenceresi* np = &n;
    d.yedek_is = n.y.sonra(static_cast<int>(dk) * 60000, [np] {
        _yedek_al(*np);
        yedek_zamanla(*np);
    });
}

void _secenekler(NestPenceresi& n) {
    if (!yuva_diyalogu()(n, "secenekler", n.is_->ayarlar, Json::object())) return;
    // Options live in the job's settings: the job is changed.
    n.is_->degisti = true;
    n.is_->surum_artir();
    n._varsayilanlari_kaydet();
    // The folder chosen here is the user's own choice: it goes to the user's
    // settings, which decide where backups are written.
    const Json yol = secenekler(n).value("yedek_yolu", Json(""));
    if (yol.is_string()) {
        n._ortak()["yedek_yolu"] = yol;
        yuva_durumu(n).onayli_is_klasoru = yol.get<std::string>();
    }
    komut_calistir(n, "_yapisma_gorunum");
    yedek_zamanla(n);
    n.log("Parametre ayarları kaydedildi.");
}

}  // namespace

YuvaDurumu::YuvaDurumu() = default;

YuvaDurumu::~YuvaDurumu() {
    kurtarma_is.iptal();
    telefon_bekleyen.iptal();
    yedek_is.iptal();
    if (!oturum.empty() && kurtarma_var) kurtarma_sil(oturum);
}

std::function<bool()>& telefon_yukleyici_acik() {
    static std::function<bool()> f = [] {
        try {
            return telefon::bulut_acik();
        } catch (const std::exception&) {
            return false;
        }
    };
    return f;
}

std::string kurtarma_kimligi(const NestPenceresi& n) { return n.yuva ? n.yuva->oturum : std::string(); }

void _kurtarma_yokla(NestPenceresi& n) {
    if (!n.y.var_mi(n.pen())) return;
    YuvaDurumu& d = yuva_durumu(n);
    try {
        const double simdi = simdi_sn();
        if (n.is_->degisti) {
            const double son = n._son_degisim;
            const bool yeni_var = !d.kurtarma_var || son > d.kurtarma_son;
            const double gecen = simdi - d.kurtarma_son;
            // No record while a nesting run works: the first poll after it ends writes it.
            const bool mesgul = is_calisiyor(n);
            if (!mesgul &&
                ((yeni_var && gecen >= KURTARMA_SN && simdi - son >= SESSIZLIK_SN) || gecen >= KURTARMA_DK * 60.0)) {
                if (kurtarma_yaz(*n.is_, d.oturum)) {
                    d.kurtarma_son = simdi_sn();
                    d.kurtarma_var = true;
                    telefona_zamanla(n);
                }
            }
        } else if (d.kurtarma_var) {
            kurtarma_sil(d.oturum);
            d.kurtarma_var = false;
        }
    } catch (const std::exception& e) {
        n.log("Kurtarma kaydı yazılamadı: " + std::string(e.what()), true);
    }
    NestPenceresi* np = &n;
    d.kurtarma_is = n.y.sonra(YOKLAMA_MS, [np] { _kurtarma_yokla(*np); });
}

void kurtarma_kaydedildi(NestPenceresi& n) {
    if (!n.yuva || n.is_->degisti) return;
    YuvaDurumu& d = yuva_durumu(n);
    if (!d.kurtarma_var) return;
    try {
        kurtarma_sil(d.oturum);
        d.kurtarma_var = false;
    } catch (const std::exception&) {
        // The record stays marked: the next poll tries again.
    }
}

std::filesystem::path standart_yedek_klasoru() { return platform::ev_klasoru() / "DAXTERO" / "OtomatikYedek"; }

bool yedek_klasoru_uygun(const std::string& yol) {
    if (yol.empty()) return false;
    const std::filesystem::path p(yol);
    std::error_code hk;
    return p.is_absolute() && std::filesystem::is_directory(p, hk) && ::access(p.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path bos_yedek_yolu(const std::filesystem::path& klasor, const std::string& zaman) {
    std::error_code hk;
    std::filesystem::path p = klasor / ("yedek_" + zaman + ".daxtero");
    for (int i = 2; std::filesystem::exists(p, hk); ++i)
        p = klasor / ("yedek_" + zaman + "_" + std::to_string(i) + ".daxtero");
    return p;
}

void _yedek_al(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    try {
        if (n.is_->parcalar.empty() || !n.is_->degisti) return;
        // The folder comes from the user's settings; a folder stored in a job
        // (an opened file chooses it) is used only when it is absolute,
        // existing and writable and the user accepted it.
        std::filesystem::path klasor = standart_yedek_klasoru();
        const Json& ortak = n._ortak();
        const Json kullanici = ortak.is_object() ? ortak.value("yedek_yolu", Json("")) : Json("");
        if (kullanici.is_string() && yedek_klasoru_uygun(kullanici.get<std::string>())) klasor = kullanici.get<std::string>();
        const Json is_yolu = secenekler(n).value("yedek_yolu", Json(""));
        if (is_yolu.is_string() && !is_yolu.get<std::string>().empty() &&
            std::filesystem::path(is_yolu.get<std::string>()) != klasor) {
            const std::string yol = is_yolu.get<std::string>();
            if (yedek_klasoru_uygun(yol)) {
                if (d.onayli_is_klasoru != yol) {
                    if (n.kutular.evet_mi(
                            n.pen_, "Otomatik yedek",
                            "Bu iş yedekleri şu klasöre yazmak istiyor:\n" + yol + "\n\nBu klasör kullanılsın mı?"))
                        d.onayli_is_klasoru = yol;
                }
                if (d.onayli_is_klasoru == yol) klasor = yol;
            } else {
                n.log("Otomatik yedek: işin yedek klasörü kullanılamıyor, standart klasöre yazılıyor: " + yol, true);
            }
        }
        std::filesystem::create_directories(klasor);
        const std::filesystem::path yol = bos_yedek_yolu(klasor, yerel_zaman("%Y%m%d_%H%M"));
        const auto eski_yol = n.is_->dosya_yolu;
        const bool eski_d = n.is_->degisti;
        n.is_->kaydet(yol.string());
        n.is_->dosya_yolu = eski_yol;
        n.is_->degisti = eski_d;
        n.log("Otomatik yedek: " + yol.string(), true);
    } catch (const std::exception& e) {
        n.log("Otomatik yedek alınamadı: " + std::string(e.what()), true);
    }
}

void yuva_kurtarma_komutlari_ekle() {
    auto& t = pencere_komutlari();
    t["_kurtarma_baslat"] = [](NestPenceresi& n, const KomutArg&) { kurtarma_baslat(n); };
    t["_yedek_zamanla"] = [](NestPenceresi& n, const KomutArg&) { yedek_zamanla(n); };
    t["_yedek_al"] = [](NestPenceresi& n, const KomutArg&) { _yedek_al(n); };
    t["_secenekler"] = [](NestPenceresi& n, const KomutArg&) { _secenekler(n); };
    t["_telefona_zamanla"] = [](NestPenceresi& n, const KomutArg& a) {
        const std::optional<double> v = sayi_oku_opt(arg_metin(a, 0));
        telefona_zamanla(n, v && *v >= 0 && *v < 86400 ? *v : TELEFON_ARALIK_SN);
    };
}

}  // namespace velmorak::nest
