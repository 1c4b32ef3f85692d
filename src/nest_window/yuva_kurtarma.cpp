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
            if (d->kurtarma_iptal) d->kurtarma_iptal->store(true);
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
    // A record still being made deletes itself once it ends.
    const bool arkada = kurtarma_iptal && kurtarma_arka.bekliyor();
    if (arkada) kurtarma_iptal->store(true);
    if (!oturum.empty() && (kurtarma_var || arkada)) {
        try {
            kurtarma_sil(oturum);
        } catch (...) {
        }
    }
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

namespace {

// Points of the job's outlines and holes and its copies on the sheets:
// what the text of its project file grows with.
std::size_t kayit_buyuklugu(const Is& is_) {
    std::size_t n = 0;
    for (const auto& p : is_.parcalar) {
        n += p->dis.size();
        for (const Nokta_listesi& h : p->delikler) n += h.size();
    }
    for (const Levha& l : is_.levhalar) n += l.parcalar.size();
    return n;
}

YuvaDurumu::IsHali is_hali(const NestPenceresi& n) { return {n.is_, n.is_->surum, n._son_degisim}; }

bool ayni_hal(const YuvaDurumu::IsHali& a, const NestPenceresi& n) {
    return a.is_.lock() == n.is_ && a.surum == n.is_->surum && a.degisim == n._son_degisim;
}

// What a write's answer changes: a record marks the window's record as
// written at `alindi` (when the job's state was taken) and asks for a phone
// send; a job refused for what it is waits for its next change; a write the
// disk refused waits for the records' pace.
void yazim_sonucu(NestPenceresi& n, const std::optional<std::filesystem::path>& yol, KurtarmaHatasi neden,
                  const YuvaDurumu::IsHali& hal, double alindi) {
    YuvaDurumu& d = yuva_durumu(n);
    if (yol) {
        d.kurtarma_son = alindi;
        d.kurtarma_var = true;
        d.kurtarma_reddedilen.reset();
        telefona_zamanla(n);
    } else if (neden == KurtarmaHatasi::is_) {
        d.kurtarma_reddedilen = hal;
    } else if (neden == KurtarmaHatasi::dosya) {
        d.kurtarma_denendi = alindi;
    }
}

// Takes the answer of a record made beside the window once it has ended
// (one given up is dropped: it deleted what it wrote). What its thread threw
// reaches the poll's own catch.
void arkadakini_al(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    if (!d.kurtarma_arka.hazir()) return;
    const bool birakildi = d.kurtarma_iptal && d.kurtarma_iptal->load();
    d.kurtarma_iptal.reset();
    std::optional<YuvaDurumu::KurtarmaYazimi> s;
    try {
        s = d.kurtarma_arka.al();
    } catch (...) {
        if (!birakildi) d.kurtarma_denendi = d.kurtarma_alindi;
        throw;
    }
    if (!birakildi && s) yazim_sonucu(n, s->yol, s->neden, d.kurtarma_kopyalanan, d.kurtarma_alindi);
}

// Gives up a record still being made beside the window: it deletes what it
// wrote once it ends, and the caller deletes the session's record now (the
// write may have ended just before). True when there was one.
bool arkadakini_birak(YuvaDurumu& d) {
    if (!d.kurtarma_iptal || !d.kurtarma_arka.bekliyor()) return false;
    d.kurtarma_iptal->store(true);
    return true;
}

// Jobs of this many points and more make their record's text beside the
// window: written here, a perforated plate of 100,000 holes (2.4 million
// points) held the window 0.2-0.4 s, one of 360,000 holes 0.9-1.6 s, and
// twice as long on a busy machine; a job of a million points holds it
// about a tenth of a second. Beside the window only the copy is made here.
constexpr std::size_t ARKADA_YAZILAN = 1'000'000;
std::atomic<std::size_t> arkada_yazilan{ARKADA_YAZILAN};

void kurtarma_yazdir(NestPenceresi& n) {
    YuvaDurumu& d = yuva_durumu(n);
    const YuvaDurumu::IsHali hal = is_hali(n);
    if (kayit_buyuklugu(*n.is_) < arkada_yazilan.load()) {
        KurtarmaHatasi neden = KurtarmaHatasi::yok;
        const double alindi = simdi_sn();
        const auto yol = kurtarma_yaz(*n.is_, d.oturum, &neden);
        yazim_sonucu(n, yol, neden, hal, yol ? simdi_sn() : alindi);
        return;
    }
    // The same record, byte for byte, written from a copy of the job as it
    // is now; the job's own file path and changed flag are not touched.
    auto kopya = std::make_shared<Is>(n.is_->hafif_kopya());
    auto iptal = std::make_shared<std::atomic<bool>>(false);
    d.kurtarma_kopyalanan = hal;
    d.kurtarma_alindi = simdi_sn();
    d.kurtarma_iptal = iptal;
    d.kurtarma_arka = arka::Sonuc<YuvaDurumu::KurtarmaYazimi>([kopya, oturum = d.oturum, iptal] {
        YuvaDurumu::KurtarmaYazimi s;
        s.yol = kurtarma_yaz(*kopya, oturum, &s.neden);
        // Saved or closed meanwhile: no record of it may stay.
        if (iptal->load()) {
            kurtarma_sil(oturum);
            s.yol.reset();
        }
        return s;
    });
}

}  // namespace

std::size_t _kurtarma_arkada_siniri_ata(std::size_t nokta) {
    return arkada_yazilan.exchange(nokta ? nokta : ARKADA_YAZILAN);
}

void _kurtarma_yokla(NestPenceresi& n) {
    if (!n.y.var_mi(n.pen())) return;
    YuvaDurumu& d = yuva_durumu(n);
    try {
        arkadakini_al(n);
        const double simdi = simdi_sn();
        if (n.is_->degisti) {
            const double son = n._son_degisim;
            const bool yeni_var = !d.kurtarma_var || son > d.kurtarma_son;
            const double gecen = simdi - d.kurtarma_son;
            // No record while a nesting run works, nor while the last one is
            // still being made: the first poll after it ends writes it.
            const bool mesgul = is_calisiyor(n) || d.kurtarma_arka.bekliyor();
            // A record refused for what the job is would be refused again
            // (its making held the window for seconds at every poll): the
            // job's next change is tried. One the disk refused waits for the
            // records' own pace.
            const bool reddedilen = d.kurtarma_reddedilen && ayni_hal(*d.kurtarma_reddedilen, n);
            const bool denendi = simdi - d.kurtarma_denendi < KURTARMA_SN;
            if (!mesgul && !reddedilen && !denendi &&
                ((yeni_var && gecen >= KURTARMA_SN && simdi - son >= SESSIZLIK_SN) || gecen >= KURTARMA_DK * 60.0))
                kurtarma_yazdir(n);
        } else if (arkadakini_birak(d) || d.kurtarma_var) {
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
    const bool arkada = arkadakini_birak(d);
    if (!d.kurtarma_var && !arkada) return;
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
