// The phone web server: job data, sessions, sign-in and the routes.
#include "phone/telefon_sunucu.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "cam/nest_cikti.h"
#include "cam/rapor_yazici.h"
#include "core/arka_is.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/text.h"
#include "ui/dil.h"
#include "platform/surec.h"
#include "system/cokme.h"
#include "system/gunluk.h"
#include "system/uygulama_yollari.h"
#include "tk/ana_is.h"

namespace velmorak::telefon {

namespace fs = std::filesystem;

namespace {

double simdi_sn() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string ozet_hex(const EVP_MD* md, std::string_view s) {
    unsigned char b[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), b, &n, md, nullptr);
    return onaltilik(std::span<const unsigned char>(b, n));
}
std::string sha256(std::string_view s) { return ozet_hex(EVP_sha256(), s); }
std::string sha1(std::string_view s) { return ozet_hex(EVP_sha1(), s); }

// Writes the whole file (mode 0600) through a temporary of its own and a rename.
bool gizli_yaz(const fs::path& yol, std::string_view veri) {
    try {
        atomik_yaz(yol, veri, {.kip = 0600});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> dosya_oku(const fs::path& yol) {
    std::ifstream f(yol, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The temporaries of the files made for phones live while they are made:
// named "velmorak_telefon_<pid>_XXXXXX" (the pid tells a later start whose
// they were) and listed here, so that an exit during a making, which does
// not wait for it, removes them.
struct Geciciler {
    std::mutex m;
    std::set<fs::path> yollar;
};
Geciciler& geciciler() {
    static Geciciler* g = new Geciciler;  // never destroyed: a making may end after the statics
    return *g;
}
std::string gecici_sablonu() {
    return (fs::temp_directory_path() / (std::string(GECICI_ONEKI) + std::to_string(::getpid()) + "_XXXXXX")).string();
}
void gecici_kaydet(const fs::path& p) {
    std::lock_guard<std::mutex> k(geciciler().m);
    geciciler().yollar.insert(p);
}
void gecici_sil(const fs::path& p) {
    {
        std::lock_guard<std::mutex> k(geciciler().m);
        geciciler().yollar.erase(p);
    }
    std::error_code h;
    fs::remove_all(p, h);
}

// A unique temporary file with the ending `uz`, removed with the object.
struct GeciciDosya {
    fs::path yol;
    explicit GeciciDosya(const std::string& uz) {
        std::string sablon = gecici_sablonu() + uz;
        const int fd = ::mkstemps(sablon.data(), static_cast<int>(uz.size()));
        if (fd < 0) throw DosyaHatasi("Geçici dosya açılamadı");
        ::close(fd);
        yol = sablon;
        gecici_kaydet(yol);
    }
    ~GeciciDosya() { gecici_sil(yol); }
    std::string oku() const {
        auto s = dosya_oku(yol);
        if (!s) throw DosyaHatasi("Geçici dosya okunamadı");
        return *s;
    }
};

// A unique temporary folder, removed with everything in it.
struct GeciciKlasor {
    fs::path yol;
    GeciciKlasor() {
        std::string sablon = gecici_sablonu();
        if (!::mkdtemp(sablon.data())) throw DosyaHatasi("Geçici klasör açılamadı");
        yol = sablon;
        gecici_kaydet(yol);
    }
    ~GeciciKlasor() { gecici_sil(yol); }
};

std::string json_metni(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::size_t kalan_gecicileri_sil(const fs::path& klasor) {
    std::size_t silinen = 0;
    std::error_code h;
    const std::string onek = GECICI_ONEKI;
    for (fs::directory_iterator it(klasor, h), son; !h && it != son; it.increment(h)) {
        const std::string ad = it->path().filename().string();
        if (ad.size() <= onek.size() || ad.compare(0, onek.size(), onek) != 0) continue;
        const std::size_t alt = ad.find('_', onek.size());
        const std::string pid = ad.substr(onek.size(), alt == std::string::npos ? 0 : alt - onek.size());
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const long p = std::stol(pid);
        if (p <= 0 || platform::surec_calisiyor(p)) continue;
        // Only what this user made (the temporary folder is shared).
        struct stat st;
        if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
        std::error_code e;
        if (fs::remove_all(it->path(), e) > 0 && !e) ++silinen;
    }
    return silinen;
}

void cikista_gecicileri_sil() noexcept {
    try {
        std::lock_guard<std::mutex> k(geciciler().m);
        for (const fs::path& p : geciciler().yollar) {
            std::error_code h;
            fs::remove_all(p, h);
        }
        geciciler().yollar.clear();
    } catch (...) {
    }
}

// ------------------------------------------------------------ bridge

Kopru::Kopru(Yurutucu yurutucu) : yurutucu_(std::move(yurutucu)) {}

void Kopru::kaydol_(const std::shared_ptr<Bekleyen>& b) {
    std::lock_guard<std::mutex> k(m_);
    if (kapali_) throw KopruZamanAsimi();
    std::erase_if(bekleyenler_, [](const std::weak_ptr<Bekleyen>& w) { return w.expired(); });
    bekleyenler_.push_back(b);
}

void Kopru::kapat() {
    std::vector<std::weak_ptr<Bekleyen>> hepsi;
    {
        std::lock_guard<std::mutex> k(m_);
        kapali_ = true;
        hepsi.swap(bekleyenler_);
    }
    for (auto& w : hepsi)
        if (auto b = w.lock()) {
            std::lock_guard<std::mutex> k(b->m);
            b->iptal = true;
            b->cv.notify_all();
        }
}

// ------------------------------------------------------------ job summary

std::string is_parmak_izi(const Is& is_) {
    std::string s;
    s += is_.ad + '\x1f' + is_.dosya_yolu.value_or("") + '\x1f';
    s += json_metni(is_.malzeme) + json_metni(is_.ayarlar) + json_metni(is_.katman_parametreleri);
    for (const Stok& st : is_.stoklar) s += json_metni(st.sozluk());
    // Content only (no record addresses), so a copy has its job's fingerprint.
    for (const auto& p : is_.parcalar) {
        s += '|';
        s += std::to_string(p ? p->adet : 0);
        s += '|';
        if (p) s += json_metni(parca_sozluk(*p));
    }
    for (const Levha& l : is_.levhalar) s += levha_imzasi(l, 1e-6) + '#' + std::to_string(l.adet) + '\x1e';
    return sha256(s);
}

// "DKP 2 mm Azot": the job's material, thickness and gas as stored; shown,
// the names the program's lists hold read in the language shown.
std::string malzeme_satiri(const Is& is_, bool gosterilen) {
    auto metin = [&](const char* a) {
        auto it = is_.malzeme.find(a);
        return it != is_.malzeme.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    double kal = 0;
    if (auto it = is_.malzeme.find("kalinlik"); it != is_.malzeme.end() && it->is_number()) kal = it->get<double>();
    char b[256];
    std::snprintf(b, sizeof b, "%g", kal);
    const std::string ad = metin("ad"), gaz = metin("gaz");
    return std::string(ascii_kirp((gosterilen ? secilen(ad) : ad) + " " + b + " mm " + (gosterilen ? secilen(gaz) : gaz)));
}

Json ozet_yap(const Is& is_, const IsOzeti* oz) {
    Json z = Json::object();
    std::string ad = is_.ad;
    if (ad.empty() && is_.dosya_yolu && !is_.dosya_yolu->empty()) {
        std::string y = *is_.dosya_yolu;
        const auto ayrac = y.find_last_of("\\/");
        if (ayrac != std::string::npos) y = y.substr(ayrac + 1);
        const auto nokta = y.rfind('.');
        if (nokta != std::string::npos && nokta > 0) y = y.substr(0, nokta);
        ad = y;
    }
    if (ad.empty()) ad = "Yeni iş";
    z["ad"] = ad;
    z["malzeme"] = malzeme_satiri(is_, false);
    z["levhalar"] = Json::array();
    z["parca_turu"] = static_cast<long long>(is_.parcalar.size());
    long long istenen = 0, dizilen = 0;
    for (const auto& p : is_.parcalar) istenen += p ? p->adet : 0;
    for (int n : is_.yerlesen_sayisi()) dizilen += n;
    z["istenen"] = istenen;
    z["dizilen"] = dizilen;
    if (is_.levhalar.empty() || !oz) return z;
    const FiyatVerisi& v = oz->veri;
    char b[256];
    for (const SonucSatiri& r : v.sonuclar) {
        Json l = Json::object();
        l["no"] = r.index + 1;
        l["adet"] = std::max<long long>(1, r.adet.value_or(1));
        std::snprintf(b, sizeof b, "%.0f × %.0f", std::nearbyint(r.genislik.value_or(0)),
                      std::nearbyint(r.yukseklik.value_or(0)));
        l["olcu"] = b;
        l["parca"] = r.parca_sayisi;
        l["kullanim"] = r.kullanim_orani.value_or(0.0);
        l["sure_sn"] = r.toplam_sure_sn.value_or(0.0);
        l["kesim_m"] = r.kesim_uzunlugu_mm.value_or(0.0) / 1000.0;
        l["delme"] = r.delme_sayisi;
        z["levhalar"].push_back(std::move(l));
    }
    z["plaka"] = v.plaka_adedi.value_or(0);
    z["sure_sn"] = v.toplam_sure_sn;
    z["kesim_m"] = v.toplam_kesim_uzunlugu_mm / 1000.0;
    z["delme"] = v.toplam_delme;
    z["kullanim"] = v.ortalama_kullanim_yuzde;
    Json f = Json::object();
    f["malzeme"] = oz->fiyat.malzeme.dahil ? Json(oz->fiyat.malzeme.toplam) : Json();
    f["kg"] = oz->fiyat.malzeme.toplam_kg;
    f["iscilik"] = oz->fiyat.iscilik.toplam;
    if (!oz->okunamayan.empty()) f["okunamayan"] = oz->okunamayan;
    // A kg price or a density missing makes the material ₺0: said as the
    // price summary says it.
    std::vector<std::string> eksik = fiyat_uyarilari(*oz);
    if (!oz->okunamayan.empty()) eksik.pop_back();  // the line of "okunamayan"
    if (!eksik.empty()) f["eksik"] = eksik;
    z["fiyat"] = std::move(f);
    return z;
}

// ------------------------------------------------------------ files

std::string dosya_adi(const Is& is_, std::optional<int> no, std::string_view uz) {
    std::string ham;
    if (is_.dosya_yolu && !is_.dosya_yolu->empty()) {
        ham = *is_.dosya_yolu;
        const auto ayrac = ham.find_last_of("\\/");
        if (ayrac != std::string::npos) ham = ham.substr(ayrac + 1);
        const auto nokta = ham.rfind('.');
        if (nokta != std::string::npos && ham.find_first_not_of('.') < nokta) ham = ham.substr(0, nokta);
    } else {
        ham = is_.ad.empty() ? "yerlesim" : is_.ad;
    }
    // Letters and digits of any script, "-", "_" and "." stay; anything else
    // (separators, "..", control characters included) becomes "_".
    std::string temel;
    int karakter = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(ham.size()) && karakter < 60;) {
        const int32_t bas = i;
        UChar32 c;
        U8_NEXT(ham.data(), i, static_cast<int32_t>(ham.size()), c);
        if (c >= 0 && (u_isalnum(c) || c == '-' || c == '_' || c == '.'))
            temel.append(ham, bas, i - bas);
        else
            temel += '_';
        ++karakter;
    }
    if (temel.find_first_not_of('.') == std::string::npos) temel = "yerlesim";
    if (!no) return temel + std::string(uz);
    char b[32];
    std::snprintf(b, sizeof b, "_%02d", *no + 1);
    std::string s = temel + b;
    const Levha& l = is_.levhalar.at(*no);
    if (l.adet > 1) s += "_x" + std::to_string(l.adet);
    return s + std::string(uz);
}

std::string levha_resmi(const IsKaydi& d, int l) {
    GeciciDosya g(".png");
    levha_png(d.is_, d.is_.levhalar.at(static_cast<std::size_t>(l)), g.yol);
    return g.oku();
}

namespace {

std::string levha_dosyasi(const IsKaydi& d, std::size_t i, std::string_view tur) {
    const Is& is_ = d.is_;
    const Levha& l = is_.levhalar[i];
    if (tur == "dxf") {
        GeciciDosya g(".dxf");
        geometri_dxf(is_, l, g.yol, true);
        return g.oku();
    }
    if (tur == "gkod") {
        Json ayar = VARSAYILAN();
        if (auto it = is_.ayarlar.find("gkod"); it != is_.ayarlar.end() && it->is_object())
            for (auto& [a, v] : it->items()) ayar[a] = v;
        // The same bytes the G-code export writes to a file.
        return gkod_dosya_metni(gkod(is_, l, ayar));
    }
    Json kanallar = nullptr;
    if (auto it = is_.ayarlar.find("makine_kanallar"); it != is_.ayarlar.end() && it->is_object()) kanallar = *it;
    return paket_olustur(is_, l, kanallar).bayt;
}

std::string teklif(const IsKaydi& d) {
    const IsOzeti oz = _hesap(d.is_, d.tek, d.fiyat ? &*d.fiyat : nullptr);
    TeklifSecenekleri sec;
    std::vector<ParcaSatiri> satirlar;
    long long adet = 0;
    for (const auto& r : _parca_listesi(d.is_, &oz.tur_delme)) {
        satirlar.push_back({r.ad, r.olcu, r.adet, r.kesim_m, r.delme});
        adet += r.adet;
    }
    // Built on the server's thread, in the program's language, as the
    // nesting window builds its quote: the reference and the note are
    // translated as templates, the percent signs follow the language.
    const std::string referans = t_doldur("{0} — {1} parça türü, {2} adet",
                                          {dosya_adi(d.is_, std::nullopt, ""), std::to_string(satirlar.size()),
                                           std::to_string(adet)});
    sec.parca_listesi = satirlar;
    // The layout plans are drawn into a private folder that goes with the
    // call; each carries the caption, usage and part count the nesting
    // window's quote gives it.
    GeciciKlasor klasor;
    std::vector<std::pair<std::string, std::optional<PlanSatiri>>> planlar;
    for (std::size_t i = 0; i < d.is_.levhalar.size(); ++i) {
        char ad[32];
        std::snprintf(ad, sizeof ad, "nest_%03zu.png", i);
        const fs::path yol = klasor.yol / ad;
        levha_png(d.is_, d.is_.levhalar[i], yol);
        planlar.emplace_back(yol.string(), yerlesim_plan_satiri(d.is_, i));
    }
    sec.yerlesim_listesi = planlar;
    sec.sure_tahmini = true;
    sec.alt_not =
        t("Bu teklif, DXF çizimlerinden yapılan yerleşim ve kesim planı ile otomatik oluşturulmuştur. Kesim süresi "
          "tahminidir.");
    return teklif_pdf_baytlari(d.firma, referans, oz.veri, oz.fiyat, oz.oranlar, sec);
}

}  // namespace

namespace {

// The name and content type of a download, without its bytes.
IndirmeDosyasi dosya_bilgisi(const IsKaydi& d, std::string_view tur) {
    if (tur != "pdf" && tur != "dxf" && tur != "gkod" && tur != "lxds") throw DegerHatasi("Bilinmeyen dosya türü");
    if (d.is_.levhalar.empty()) throw DegerHatasi("Bu işte yerleşim yok.");
    // named as the window names the quote, in the program's language
    if (tur == "pdf") return {dosya_adi(d.is_, std::nullopt, teklif_eki(false)), nullptr, "application/pdf"};
    if (d.is_.levhalar.size() == 1) {
        const std::string uz = tur == "dxf" ? ".dxf" : tur == "gkod" ? ".nc" : ".lxds";
        return {dosya_adi(d.is_, 0, uz), nullptr, "application/octet-stream"};
    }
    return {dosya_adi(d.is_, std::nullopt, "_" + std::string(tur) + ".zip"), nullptr, "application/zip"};
}

std::string dosya_icerigi(const IsKaydi& d, std::string_view tur) {
    if (tur == "pdf") return teklif(d);
    if (d.is_.levhalar.size() == 1) return levha_dosyasi(d, 0, tur);
    const std::string uz = tur == "dxf" ? ".dxf" : tur == "gkod" ? ".nc" : ".lxds";
    std::vector<ArsivUyesi> uyeler;
    for (std::size_t i = 0; i < d.is_.levhalar.size(); ++i)
        uyeler.push_back({dosya_adi(d.is_, static_cast<int>(i), uz), levha_dosyasi(d, i, tur), false});
    return bellek_arsivi(uyeler, true);
}

}  // namespace

IndirmeDosyasi dosya_yap(const IsKaydi& d, std::string_view tur) {
    IndirmeDosyasi r = dosya_bilgisi(d, tur);
    r.veri = std::make_shared<const std::string>(dosya_icerigi(d, tur));
    return r;
}

// ------------------------------------------------------------ waiting and building

void Bekleme::bekle(std::function<void()> f) {
    {
        std::lock_guard<std::mutex> k(m_);
        if (!bitti_) {
            bekleyenler_.push_back(std::move(f));
            return;
        }
    }
    f();
}

bool Bekleme::bitti() const {
    std::lock_guard<std::mutex> k(m_);
    return bitti_;
}

std::exception_ptr Bekleme::hata() const {
    std::lock_guard<std::mutex> k(m_);
    return hata_;
}

void Bekleme::bitir(std::exception_ptr h) {
    std::vector<std::function<void()>> hepsi;
    {
        std::lock_guard<std::mutex> k(m_);
        if (bitti_) return;
        bitti_ = true;
        hata_ = std::move(h);
        hepsi.swap(bekleyenler_);
    }
    for (auto& f : hepsi) f();
}

YapimHavuzu::YapimHavuzu(int sayi) : sayi_(std::max(1, sayi)) {}

YapimHavuzu::~YapimHavuzu() { durdur(); }

void YapimHavuzu::gonder(std::function<void()> is, std::function<void()> iptal) {
    {
        std::unique_lock<std::mutex> k(ic_->m);
        if (!ic_->dur) {
            // The threads start with the first work. Nobody joins them: each
            // ends on its own once the pool stops, counted until then as
            // work the exit does not wait for.
            if (!ic_->basladi) {
                int baslayan = 0;
                for (int i = 0; i < sayi_; ++i) {
                    try {
                        if (baslatmadan_once) baslatmadan_once();
                        // Counted here, before the thread exists; the count
                        // goes with the thread's callable, after the pool's
                        // shared part.
                        std::thread([sayim = arka::Birakilan(), ic = ic_]() mutable {
                            const std::shared_ptr<Ic> ortak = std::move(ic);
                            is_parcacigi_adi_ayarla("telefon yapım");
                            calis_(ortak);
                        }).detach();
                        ++baslayan;
                    } catch (const std::exception&) {
                        break;  // no more threads to be had now
                    }
                }
                // Not one thread: the pool stays unstarted, this work is
                // given up and the next one tries again.
                ic_->basladi = baslayan > 0;
                if (!ic_->basladi) {
                    k.unlock();
                    if (iptal) iptal();
                    return;
                }
            }
            ic_->kuyruk.emplace_back(std::move(is), std::move(iptal));
            k.unlock();
            ic_->cv.notify_one();
            return;
        }
    }
    if (iptal) iptal();
}

void YapimHavuzu::calis_(const std::shared_ptr<Ic>& ic) {
    for (;;) {
        std::function<void()> is;
        {
            std::unique_lock<std::mutex> k(ic->m);
            ic->cv.wait(k, [&] { return ic->dur || !ic->kuyruk.empty(); });
            if (ic->dur) return;
            is = std::move(ic->kuyruk.front().first);
            ic->kuyruk.pop_front();
        }
        is();
    }
}

void YapimHavuzu::durdur() {
    std::deque<std::pair<std::function<void()>, std::function<void()>>> birakilan;
    {
        std::lock_guard<std::mutex> k(ic_->m);
        ic_->dur = true;
        birakilan.swap(ic_->kuyruk);
    }
    ic_->cv.notify_all();
    for (auto& [is, iptal] : birakilan)
        if (iptal) iptal();
}

// ------------------------------------------------------------ job data

Veri::Veri(std::shared_ptr<TelefonKaynagi> kaynak, std::shared_ptr<Kopru> kopru, std::size_t sinir,
           std::chrono::milliseconds liste_suresi, std::chrono::milliseconds is_suresi, int yapim_sayisi,
           Yapici yapici)
    : kaynak_(std::move(kaynak)),
      kopru_(std::move(kopru)),
      sinir_(std::max<std::size_t>(1, sinir)),
      liste_suresi_(liste_suresi),
      is_suresi_(is_suresi),
      havuz_(yapim_sayisi),
      yapici_(std::move(yapici)) {}

Veri::~Veri() { havuz_.durdur(); }

void Veri::durdur() { havuz_.durdur(); }

void Veri::yap_(std::function<void()> is, std::function<void()> iptal) {
    if (yapici_)
        yapici_(std::move(is), std::move(iptal));
    else
        havuz_.gonder(std::move(is), std::move(iptal));
}

std::shared_ptr<const std::string> Veri::dosya_(const std::shared_ptr<const IsKaydi>& d, const std::string& anahtar,
                                                std::function<std::string(const IsKaydi&)> yap,
                                                const Bekleme* beklenen) {
    std::shared_ptr<DosyaYapimi> y;
    {
        std::lock_guard<std::mutex> k(d->insa);
        auto& e = d->dosyalar[anahtar];
        if (e && e->bitti()) {
            if (!e->hata()) return e->veri;
            // The requests that waited for this making get its failure; a
            // later one makes the file again.
            if (e.get() == beklenen) std::rethrow_exception(e->hata());
            e.reset();
        }
        if (e) throw Bekleniyor{e};
        y = e = std::make_shared<DosyaYapimi>();
    }
    yap_(
        [d, y, yap = std::move(yap)] {
            std::exception_ptr h;
            try {
                std::lock_guard<std::mutex> k(d->yapim);
                y->veri = std::make_shared<const std::string>(yap(*d));
            } catch (...) {
                h = std::current_exception();
            }
            y->bitir(h);
        },
        [y] { y->bitir(std::make_exception_ptr(KopruZamanAsimi())); });
    throw Bekleniyor{y};
}

IndirmeDosyasi Veri::dosya(const std::shared_ptr<const IsKaydi>& d, std::string_view tur, const Bekleme* beklenen) {
    IndirmeDosyasi r = dosya_bilgisi(*d, tur);
    const std::string t(tur);
    r.veri = dosya_(d, "dosya:" + t, [t](const IsKaydi& x) { return dosya_icerigi(x, t); }, beklenen);
    return r;
}

std::shared_ptr<const std::string> Veri::resim(const std::shared_ptr<const IsKaydi>& d, int l,
                                               const Bekleme* beklenen) {
    return dosya_(d, "resim:" + std::to_string(l), [l](const IsKaydi& x) { return levha_resmi(x, l); }, beklenen);
}

namespace {

// What the job list needs of the main thread: the open job's name and path,
// and the shell's recent paths. Everything else (paths made absolute, file
// times, keys) is worked out on the request thread.
struct HamListe {
    bool acik = false;
    std::string acik_ad, acik_yol;
    std::vector<std::string> son;
};

HamListe ham_liste(TelefonKaynagi& kaynak) {
    HamListe h;
    if (const Is* a = kaynak.acik_is()) {
        h.acik = true;
        h.acik_ad = ozet_yap(*a, nullptr)["ad"].get<std::string>();
        h.acik_yol = a->dosya_yolu.value_or("");
    }
    h.son = kaynak.son_dosyalar();
    return h;
}

std::vector<IsGirdisi> liste_yap(const HamListe& h) {
    std::vector<IsGirdisi> r;
    if (h.acik) {
        IsGirdisi g;
        g.anahtar = "acik";
        g.ad = h.acik_ad;
        g.acik = true;
        r.push_back(g);
    }
    for (const std::string& y : h.son) {
        if (r.size() >= 21) break;
        std::error_code hata;
        const fs::path p = fs::absolute(fs::path(y), hata).lexically_normal();
        if (hata || !fs::is_regular_file(p, hata)) continue;
        if (!h.acik_yol.empty() && p == fs::path(h.acik_yol).lexically_normal()) continue;
        IsGirdisi g;
        g.yol = p.string();
        g.anahtar = sha1(g.yol).substr(0, 12);
        g.ad = p.stem().string();
        const auto t = fs::last_write_time(p, hata);
        if (!hata)
            g.tarih = std::chrono::duration<double>(std::chrono::file_clock::to_sys(t).time_since_epoch()).count();
        r.push_back(g);
    }
    return r;
}

// The summary of a new record, made from its own copy.
void ozet_doldur(IsKaydi& d) {
    if (d.is_.levhalar.empty()) {
        d.ozet = ozet_yap(d.is_, nullptr);
        return;
    }
    const IsOzeti oz = _hesap(d.is_, d.tek, d.fiyat ? &*d.fiyat : nullptr);
    d.ozet = ozet_yap(d.is_, &oz);
}

void bayt_ekle(std::string& s, const void* p, std::size_t n) { s.append(static_cast<const char*>(p), n); }

}  // namespace

std::string surum_anahtari(const Is& is_) {
    std::string s;
    const void* kimlik = &is_;
    bayt_ekle(s, &kimlik, sizeof kimlik);
    bayt_ekle(s, &is_.surum, sizeof is_.surum);
    s += is_.ad + '\x1f' + is_.dosya_yolu.value_or("") + '\x1f';
    s += json_metni(is_.malzeme) + json_metni(is_.ayarlar) + json_metni(is_.katman_parametreleri);
    for (const Stok& st : is_.stoklar) s += json_metni(st.sozluk());
    for (const auto& p : is_.parcalar) {
        const void* k = p.get();
        bayt_ekle(s, &k, sizeof k);
        const int adet = p ? p->adet : 0;
        bayt_ekle(s, &adet, sizeof adet);
    }
    for (const Levha& l : is_.levhalar) {
        const std::size_t n = l.parcalar.size();
        bayt_ekle(s, &l.adet, sizeof l.adet);
        bayt_ekle(s, &n, sizeof n);
        for (const Yerlesim& y : l.parcalar) {
            bayt_ekle(s, &y.tur, sizeof y.tur);
            bayt_ekle(s, &y.aci, sizeof y.aci);
            bayt_ekle(s, &y.x, sizeof y.x);
            bayt_ekle(s, &y.y, sizeof y.y);
            s += y.ayna ? '1' : '0';
        }
    }
    return sha256(s);
}

std::vector<IsGirdisi> Veri::isler() {
    auto kaynak = kaynak_;
    return liste_yap(kopru_->calistir([kaynak] { return ham_liste(*kaynak); }, liste_suresi_));
}

std::shared_ptr<const IsKaydi> Veri::bul_(const std::string& imza) {
    std::lock_guard<std::mutex> kl(k_);
    for (auto it = kayitlar_.begin(); it != kayitlar_.end(); ++it)
        if ((*it)->imza == imza) {
            auto r = *it;
            kayitlar_.splice(kayitlar_.begin(), kayitlar_, it);
            return r;
        }
    return nullptr;
}

std::shared_ptr<const IsKaydi> Veri::sakla_(std::shared_ptr<IsKaydi> yeni) {
    std::lock_guard<std::mutex> kl(k_);
    for (auto it = kayitlar_.begin(); it != kayitlar_.end(); ++it)
        if ((*it)->imza == yeni->imza) return *it;  // another request made it meanwhile
    kayitlar_.push_front(yeni);
    while (kayitlar_.size() > sinir_) kayitlar_.pop_back();
    return yeni;
}

std::shared_ptr<const IsKaydi> Veri::getir(const std::string& k, const Bekleme* beklenen) {
    if (k.empty()) return nullptr;
    // A request that waited for a record whose making failed gets that
    // failure (a later request makes the record again).
    if (const auto* b = dynamic_cast<const KayitYapimi*>(beklenen); b && b->bitti() && b->hata())
        std::rethrow_exception(b->hata());
    auto kaynak = kaynak_;
    auto self = shared_from_this();
    const std::weak_ptr<Veri> zayif = self;
    if (k != "acik") {
        // A recent file: the main thread gives the recent paths and the price
        // tool's state; the file is read on a build thread.
        struct Ana {
            HamListe liste;
            std::string fiyat;
            std::optional<FiyatAraciDegerleri> degerler;
            FirmaBilgisi firma;
        };
        Ana a = kopru_->calistir(
            [kaynak]() {
                return Ana{ham_liste(*kaynak), std::to_string(kaynak->fiyat_surumu()), kaynak->fiyat_degerleri(),
                           kaynak->firma()};
            },
            liste_suresi_);
        for (const IsGirdisi& g : liste_yap(a.liste)) {
            if (g.acik || g.anahtar != k) continue;
            std::error_code h;
            const auto boy = fs::file_size(g.yol, h);
            const std::string imza = "dosya|" + g.yol + "|" + std::to_string(g.tarih) + "|" +
                                     std::to_string(h ? 0 : boy) + "|" + a.fiyat;
            if (auto r = bul_(imza)) return r;
            std::shared_ptr<KayitYapimi> y;
            {
                std::lock_guard<std::mutex> kl(k_);
                auto& e = yapilan_[imza];
                if (e) throw Bekleniyor{e};
                y = e = std::make_shared<KayitYapimi>();
            }
            auto birak = [zayif, imza, y] {
                if (auto v = zayif.lock()) {
                    std::lock_guard<std::mutex> kl(v->k_);
                    if (auto it = v->yapilan_.find(imza); it != v->yapilan_.end() && it->second == y)
                        v->yapilan_.erase(it);
                }
            };
            yap_(
                [zayif, y, birak, imza, yol = g.yol, kaynak, kopru = kopru_, is_suresi = is_suresi_,
                 degerler = std::move(a.degerler), firma = std::move(a.firma)]() mutable {
                    std::exception_ptr hata;
                    try {
                        auto d = std::make_shared<IsKaydi>();
                        d->is_ = Is::ac(yol).first;
                        d->fiyat = std::move(degerler);
                        d->firma = std::move(firma);
                        // The technology record reads the program's settings.
                        d->tek = kopru->calistir([kaynak, d] { return kaynak->teknoloji(d->is_); }, is_suresi);
                        d->imza = imza;
                        d->surum = sha256(d->imza).substr(0, 12);
                        ozet_doldur(*d);
                        if (auto v = zayif.lock())
                            y->sonuc = v->sakla_(std::move(d));
                        else
                            y->sonuc = std::move(d);
                    } catch (...) {
                        hata = std::current_exception();
                    }
                    birak();
                    y->bitir(hata);
                },
                [y, birak] {
                    birak();
                    y->bitir(std::make_exception_ptr(KopruZamanAsimi()));
                });
            throw Bekleniyor{y};
        }
        return nullptr;
    }

    // The open job. The main thread works out the job's revision key; only
    // when it moved does it copy the job. The copy goes into a shared build
    // that a build thread turns into the record (fingerprint, summary) while
    // the requests of the same revision wait for it without a thread.
    struct Ana {
        std::string surum;
        std::shared_ptr<AcikKurulum> kurulum;
    };
    Ana a = kopru_->calistir(
        [kaynak, self]() {
            Ana r;
            const Is* is_ = kaynak->acik_is();
            if (!is_) return r;
            const std::string fiyat = std::to_string(kaynak->fiyat_surumu());
            r.surum = surum_anahtari(*is_) + "|" + fiyat;
            {
                std::lock_guard<std::mutex> kl(self->k_);
                if (self->acik_kurulum_ && self->acik_surum_ == r.surum) {
                    r.kurulum = self->acik_kurulum_;
                    return r;
                }
            }
            auto k = std::make_shared<AcikKurulum>();
            k->fiyat = fiyat;
            k->yeni = std::make_shared<IsKaydi>();
            k->yeni->is_ = is_->hafif_kopya();
            k->yeni->tek = kaynak->teknoloji(k->yeni->is_);
            k->yeni->fiyat = kaynak->fiyat_degerleri();
            k->yeni->firma = kaynak->firma();
            std::lock_guard<std::mutex> kl(self->k_);
            self->acik_surum_ = r.surum;
            self->acik_kurulum_ = k;
            ++self->acik_kopya_;
            r.kurulum = std::move(k);
            return r;
        },
        is_suresi_);
    if (!a.kurulum) return nullptr;
    const std::shared_ptr<AcikKurulum> ak = a.kurulum;
    {
        std::lock_guard<std::mutex> kl(ak->m);
        if (ak->basladi) {
            if (!ak->bitti()) throw Bekleniyor{ak};
            if (ak->hata()) std::rethrow_exception(ak->hata());
            return ak->sonuc;
        }
        ak->basladi = true;
    }
    // A failed making is forgotten, so the next revision check copies the
    // job again.
    auto unut = [zayif, ak] {
        if (auto v = zayif.lock()) {
            std::lock_guard<std::mutex> vk(v->k_);
            if (v->acik_kurulum_ == ak) {
                v->acik_kurulum_.reset();
                v->acik_surum_.clear();
            }
        }
    };
    yap_(
        [zayif, ak, unut] {
            std::exception_ptr hata;
            try {
                // A new revision with the content of a record already made (an
                // undo snapshot that changed nothing, a change undone) reuses it.
                ak->yeni->imza = "acik|" + is_parmak_izi(ak->yeni->is_) + "|" + ak->fiyat;
                auto v = zayif.lock();
                std::shared_ptr<const IsKaydi> r = v ? v->bul_(ak->yeni->imza) : nullptr;
                if (!r) {
                    ak->yeni->surum = sha256(ak->yeni->imza).substr(0, 12);
                    ozet_doldur(*ak->yeni);
                    if (v)
                        r = v->sakla_(std::move(ak->yeni));
                    else
                        r = std::move(ak->yeni);
                }
                ak->sonuc = std::move(r);
            } catch (...) {
                hata = std::current_exception();
                unut();
            }
            ak->yeni.reset();
            ak->bitir(hata);
        },
        [ak, unut] {
            unut();
            ak->yeni.reset();
            ak->bitir(std::make_exception_ptr(KopruZamanAsimi()));
        });
    throw Bekleniyor{ak};
}

std::size_t Veri::acik_kopya_sayisi() const {
    std::lock_guard<std::mutex> kl(k_);
    return acik_kopya_;
}

std::size_t Veri::onbellek_boyu() const {
    std::lock_guard<std::mutex> kl(k_);
    return kayitlar_.size();
}

// ------------------------------------------------------------ sessions

Oturumlar::Oturumlar(fs::path dosya) : dosya_(std::move(dosya)) {
    if (auto s = dosya_oku(dosya_)) {
        try {
            Json j = Json::parse(*s);
            if (j.is_object())
                for (auto& [h, r] : j.items())
                    if (r.is_object() && r.contains("bitis") && r["bitis"].is_number()) kayitlar_[h] = r;
        } catch (const std::exception&) {
        }
    }
    std::lock_guard<std::mutex> k(m_);
    temizle_();
}

void Oturumlar::temizle_() {
    const double t = simdi_sn();
    for (auto it = kayitlar_.begin(); it != kayitlar_.end();) {
        if (it.value()["bitis"].get<double>() <= t)
            it = kayitlar_.erase(it);
        else
            ++it;
    }
}

void Oturumlar::kaydet_() {
    std::error_code h;
    fs::create_directories(dosya_.parent_path(), h);
    // Invalid UTF-8 that slipped into a record becomes U+FFFD: one bad
    // record never stops the file from being written.
    gizli_yaz(dosya_, kayitlar_.dump(1, ' ', false, Json::error_handler_t::replace));  // a failed write is silent
}

std::string Oturumlar::ac(Json kayit) {
    const std::string token = rastgele_hex(32);
    kayit["bitis"] = simdi_sn() + OTURUM_GUN * 86400.0;
    kayit["csrf"] = rastgele_hex(16);
    std::lock_guard<std::mutex> k(m_);
    temizle_();
    kayitlar_[sha256(token)] = std::move(kayit);
    kaydet_();
    return token;
}

std::optional<Json> Oturumlar::bul(const std::string& token) {
    if (token.empty()) return std::nullopt;
    const std::string h = sha256(token);
    std::lock_guard<std::mutex> k(m_);
    auto it = kayitlar_.find(h);
    if (it == kayitlar_.end()) return std::nullopt;
    if (it.value()["bitis"].get<double>() <= simdi_sn()) {
        kayitlar_.erase(it);
        kaydet_();
        return std::nullopt;
    }
    return it.value();
}

void Oturumlar::kapat(const std::string& token) {
    std::lock_guard<std::mutex> k(m_);
    if (kayitlar_.erase(sha256(token))) kaydet_();
}

void Oturumlar::hepsini_kapat() {
    std::lock_guard<std::mutex> k(m_);
    kayitlar_ = Json::object();
    kaydet_();
}

std::vector<Json> Oturumlar::liste() {
    std::lock_guard<std::mutex> k(m_);
    temizle_();
    std::vector<Json> r;
    for (auto& [h, v] : kayitlar_.items()) {
        Json x = v;
        x.erase("csrf");
        r.push_back(std::move(x));
    }
    return r;
}

// ------------------------------------------------------------ the server

fs::path telefon_klasoru() { return _appdata_yedek_klasoru() / "telefon"; }

TelefonSunucusu::TelefonSunucusu(std::shared_ptr<TelefonKaynagi> kaynak, SunucuAyari ayar)
    : kaynak_(std::move(kaynak)),
      ayar_(std::move(ayar)),
      klasor_(ayar_.klasor.empty() ? telefon_klasoru() : ayar_.klasor),
      oturumlar_(klasor_ / "oturumlar.json") {
    if (!ayar_.yurutucu) ayar_.yurutucu = [](std::function<void()> f) { tk::post_to_main(std::move(f)); };
}

TelefonSunucusu::~TelefonSunucusu() {
    durdur();
    // The request threads of a closing door may still use this server; the
    // door's close waits for nothing slow (the bridge is closed, replies
    // being written are cut).
    kapanislari_bekle_();
}

void TelefonSunucusu::kapanislari_bekle_() {
    std::unique_lock<std::mutex> k(kapanislar_->m);
    kapanislar_->cv.wait(k, [&] { return kapanislar_->sayi == 0; });
}

std::string TelefonSunucusu::pin() {
    {
        std::lock_guard<std::mutex> k(pin_m_);
        if (pin_.size() == 6) return pin_;
        if (auto s = dosya_oku(klasor_ / "pin")) {
            std::string p(ascii_kirp(*s));
            if (p.size() == 6 && p.find_first_not_of("0123456789") == std::string::npos) {
                pin_ = p;
                return pin_;
            }
        }
    }
    return yeni_pin();
}

std::string TelefonSunucusu::yeni_pin() {
    std::string p;
    while (p.size() < 6) {
        unsigned char b = 0;
        if (RAND_bytes(&b, 1) != 1) throw Hata("Rastgele sayı üretilemedi");
        if (b < 250) p += static_cast<char>('0' + b % 10);
    }
    {
        std::lock_guard<std::mutex> k(pin_m_);
        std::error_code h;
        fs::create_directories(klasor_, h);
        ::chmod(klasor_.c_str(), 0700);
        if (!gizli_yaz(klasor_ / "pin", p + "\n")) log("telefon").warn("PIN dosyası yazılamadı");
        pin_ = p;
    }
    oturumlar_.hepsini_kapat();
    return p;
}

bool TelefonSunucusu::_sinir(const std::string& ip) {
    const double t = simdi_sn();
    std::lock_guard<std::mutex> k(sinir_m_);
    // Old entries of every address go, so the table stays small.
    for (auto it = giris_sinir_.begin(); it != giris_sinir_.end();) {
        auto& l = it->second;
        while (!l.empty() && t - l.front() >= DENEME_PENCERESI) l.pop_front();
        it = l.empty() && it->first != ip ? giris_sinir_.erase(it) : std::next(it);
    }
    auto& l = giris_sinir_[ip];
    if (l.size() >= ADRES_AZAMI) {
        log("telefon").warn("telefon girişi sınırda: {}", ip);
        return false;
    }
    l.push_back(t);
    return true;
}

void TelefonSunucusu::basarili_(const std::string& ip) {
    const double t = simdi_sn();
    std::lock_guard<std::mutex> k(sinir_m_);
    // The attempt held by _sinir goes: only failures count.
    if (auto it = giris_sinir_.find(ip); it != giris_sinir_.end() && !it->second.empty()) it->second.pop_back();
    for (auto it = basarili_adresler_.begin(); it != basarili_adresler_.end();)
        it = t - it->second >= OTURUM_GUN * 86400.0 ? basarili_adresler_.erase(it) : std::next(it);
    basarili_adresler_[ip] = t;
}

bool TelefonSunucusu::taninan(const std::string& ip) {
    const double t = simdi_sn();
    std::lock_guard<std::mutex> k(sinir_m_);
    auto it = basarili_adresler_.find(ip);
    return it != basarili_adresler_.end() && t - it->second < OTURUM_GUN * 86400.0;
}

bool TelefonSunucusu::kilitli() {
    std::lock_guard<std::mutex> k(sinir_m_);
    return simdi_sn() < kilit_bitis_;
}

void TelefonSunucusu::basarisiz_(const std::string& ip) {
    const double t = simdi_sn();
    log("telefon").warn("telefon girişi başarısız: {}", ip);
    std::lock_guard<std::mutex> k(sinir_m_);
    while (!genel_hatalar_.empty() && t - genel_hatalar_.front() >= DENEME_PENCERESI) genel_hatalar_.pop_front();
    genel_hatalar_.push_back(t);
    if (genel_hatalar_.size() >= GENEL_AZAMI) {
        kilit_bitis_ = t + DENEME_PENCERESI;
        genel_hatalar_.clear();
        log("telefon").warn("telefon girişi 10 dakika kilitlendi (çok fazla hatalı deneme)");
    }
}

std::pair<std::optional<Json>, std::optional<std::string>> TelefonSunucusu::giris_dogrula(std::string_view p) {
    if (p.empty()) return {std::nullopt, PIN_HATALI};
    // Trim white space (ASCII and the Unicode blanks) from both ends.
    std::string s(p);
    auto bosluk_mu = [](UChar32 c) { return u_isUWhiteSpace(c); };
    while (!s.empty()) {
        int32_t i = 0;
        UChar32 c;
        U8_NEXT(s.data(), i, static_cast<int32_t>(s.size()), c);
        if (c < 0 || !bosluk_mu(c)) break;
        s.erase(0, i);
    }
    while (!s.empty()) {
        int32_t i = static_cast<int32_t>(s.size());
        UChar32 c;
        U8_PREV(s.data(), 0, i, c);
        if (c < 0 || !bosluk_mu(c)) break;
        s.resize(i);
    }
    const std::string dogru = pin();
    bool ascii = true;
    for (unsigned char c : s) ascii = ascii && c < 0x80;
    if (!ascii || !sabit_zamanli_esit(s, dogru)) return {std::nullopt, PIN_HATALI};
    return {Json{{"kullanici", ""}}, std::nullopt};
}

bool TelefonSunucusu::calisiyor() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    return sunucu_ != nullptr;
}

std::string TelefonSunucusu::adres() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    // Listening on every address, the phone is shown the LAN one, asked
    // afresh (the computer may have moved to another network).
    const std::string b = bagli_adres_.empty() ? yerel_ip() : bagli_adres_;
    const std::string a = b.find(':') != std::string::npos ? "[" + b + "]" : b;
    return "http://" + a + ":" + std::to_string(bagli_port_) + "/";
}

int TelefonSunucusu::port() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    return bagli_port_;
}

std::string TelefonSunucusu::son_hata() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    return son_hata_;
}

namespace {

// What the request being handled on this thread carries between the front
// door's call and the routes: the request (and what it waited for), the
// making it must wait for now, and the shared body of its reply.
struct IstekBaglami {
    const GelenIstek* g = nullptr;
    std::shared_ptr<Bekleme> ertelenen;
    std::shared_ptr<const std::string> govde;
    const Bekleme* beklenen() const { return g ? static_cast<const Bekleme*>(g->beklenen.get()) : nullptr; }
};
thread_local IstekBaglami* etkin_baglam = nullptr;

// Whether the request's body was over the door's cap (and left unread).
bool govde_buyuk() { return etkin_baglam && etkin_baglam->g && etkin_baglam->g->govde_buyuk; }

// httplib's request processing on a stream of our own: the front door has
// read the whole request already, so the handler only parses it and writes
// the reply.
class HttpCekirdek : public httplib::Server {
public:
    void isle(httplib::Stream& s) {
        bool kapandi = true;
        process_request(s, true, kapandi, nullptr);
    }
};

// The request comes from memory and the reply goes to memory; the front
// door sends it. A body shared with other replies (see gonder_paylasilan)
// is not copied: the reply keeps the buffer itself.
class IstekAkisi final : public httplib::Stream {
public:
    IstekAkisi(const GelenIstek& g, IstekBaglami& b) : g_(g), b_(b) {}
    bool is_readable() const override { return konum_ < g_.veri.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* p, size_t n) override {
        n = std::min(n, g_.veri.size() - konum_);
        std::memcpy(p, g_.veri.data() + konum_, n);
        konum_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* p, size_t n) override {
        y_.bas.append(p, n);
        return static_cast<ssize_t>(n);
    }
    // The reply: what httplib wrote (the head), then the shared body of a
    // route that gave one, unless the request asked for the head alone.
    Yanit yanit() {
        if (b_.govde && g_.veri.rfind("HEAD ", 0) != 0) y_.govde = b_.govde;
        return std::move(y_);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = g_.uzak_ip;
        port = g_.uzak_port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = g_.yerel_ip;
        port = g_.yerel_port;
    }
    socket_t socket() const override { return g_.fd; }

private:
    const GelenIstek& g_;
    IstekBaglami& b_;
    std::size_t konum_ = 0;
    Yanit y_;
};

}  // namespace

struct TelefonSunucusu::Calisma {
    HttpCekirdek http;
    std::unique_ptr<Kapi> kapi;
};

bool TelefonSunucusu::baslat() {
    if (calisiyor()) return true;
    // The door of the last stop lets the port go first.
    kapanislari_bekle_();
    std::lock_guard<std::mutex> k(calisma_m_);
    if (sunucu_) return true;
    if (pin().size() != 6) yeni_pin();
    // Every IPv4 address of the computer, so phones reach it over Wi-Fi and
    // cable alike; peers outside the private ranges are refused per request.
    const std::string adres = ayar_.adres.empty() ? "0.0.0.0" : ayar_.adres;
    auto c = std::make_unique<Calisma>();
    c->http.set_payload_max_length(ayar_.kapi.govde_azami);
    kopru_ = std::make_shared<Kopru>(ayar_.yurutucu);
    veri_ = std::make_shared<Veri>(kaynak_, kopru_, 8, ayar_.liste_suresi, ayar_.is_suresi, ayar_.yapim_sayisi,
                                   ayar_.yapici);
    yollari_kur_(*c);
    HttpCekirdek* http = &c->http;
    c->kapi = std::make_unique<Kapi>(ayar_.kapi, [http](const GelenIstek& g) {
        IstekBaglami b;
        b.g = &g;
        IstekAkisi a(g, b);
        etkin_baglam = &b;
        try {
            http->isle(a);
        } catch (...) {
            etkin_baglam = nullptr;
            throw;
        }
        etkin_baglam = nullptr;
        if (!b.ertelenen) return a.yanit();
        // Something the reply needs is being made: the door holds the
        // connection and brings the request back when it is done.
        Yanit y;
        y.beklenen = b.ertelenen;
        y.bekle = [e = b.ertelenen](std::function<void()> f) { e->bekle(std::move(f)); };
        return y;
    });
    errno = 0;
    const int port = c->kapi->dinle(adres, ayar_.port);
    if (port < 0) {
        const int hata = errno;
        son_hata_ = "Port " + std::to_string(ayar_.port) + " açılamadı: " +
                    (hata ? std::string(std::strerror(hata)) : std::string("adres ") + adres + " kullanılamıyor");
        kopru_.reset();
        veri_.reset();
        return false;
    }
    // Phones on IPv6 reach the same port, on the computer's private IPv6
    // addresses only (link-local, unique-local, loopback): a global address
    // is never listened on.
    std::vector<std::string> adresler6;
    if (ayar_.adres6.empty() && ayar_.adres.empty())
        adresler6 = ipv6_dinleme_adresleri(arayuz_adresleri());
    else if (!ayar_.adres6.empty() && ayar_.adres6 != "-")
        adresler6 = {ayar_.adres6};
    for (const std::string& a6 : adresler6)
        if (c->kapi->dinle(a6, port) < 0)
            log("telefon").warn("telefon sunucusu IPv6 adresinde ({}) dinleyemedi: {}", a6, std::strerror(errno));
    c->kapi->baslat();
    son_hata_.clear();
    bagli_adres_ = ayar_.adres;
    bagli_port_ = port;
    sunucu_ = std::move(c);
    return true;
}

std::size_t TelefonSunucusu::ertelenen_istek() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    return sunucu_ ? sunucu_->kapi->ertelenen_istek() : 0;
}

std::size_t TelefonSunucusu::acik_baglanti() const {
    std::lock_guard<std::mutex> k(calisma_m_);
    return sunucu_ ? sunucu_->kapi->acik_baglanti() : 0;
}

void TelefonSunucusu::durdur() {
    std::unique_ptr<Calisma> c;
    std::shared_ptr<Kopru> kopru;
    std::shared_ptr<Veri> veri;
    {
        std::lock_guard<std::mutex> k(calisma_m_);
        c = std::move(sunucu_);
        kopru = std::move(kopru_);
        veri = veri_;
    }
    if (!c) return;
    // Requests waiting on the main thread give up at once, and no new
    // connection is taken.
    if (kopru) kopru->kapat();
    c->kapi->durdur_baslat();
    // The making of files: what has not begun is dropped; what runs ends on
    // its build thread, which owns what it uses.
    if (veri) veri->durdur();
    // The door closes on a thread of its own, which owns it.
    {
        std::lock_guard<std::mutex> k(kapanislar_->m);
        ++kapanislar_->sayi;
    }
    auto biter = [k = kapanislar_] {
        {
            std::lock_guard<std::mutex> l(k->m);
            --k->sayi;
        }
        k->cv.notify_all();
    };
    try {
        std::thread([sayim = arka::Birakilan(), c = std::move(c), biter]() mutable {
            // The handler (this server) is no longer called once the request
            // threads have ended, and the port is free: a new start or the
            // server's end need not wait for the replies still being written.
            c->kapi->isciler_bitsin();
            biter();
            c->kapi->durdur();
            c.reset();
        }).detach();
    } catch (...) {
        // No thread to be had: the door went with the thread's work, closed
        // and joined here.
        biter();
    }
}

// ------------------------------------------------------------ routes

namespace {

void ortak_basliklar(httplib::Response& res) {
    res.set_header("Server", std::string(SUNUCU_ADI) + " ");
    res.set_header("Date", http_tarihi(std::chrono::system_clock::now()));
}

using Basliklar = std::vector<std::pair<std::string, std::string>>;

void yanit_basliklari(httplib::Response& res, int kod, const std::string& tur, const Basliklar& ek) {
    res.status = kod;
    ortak_basliklar(res);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
    if (tur.rfind("text/html", 0) == 0) {
        res.set_header("Cache-Control", "no-store");
        res.set_header("Content-Security-Policy",
                       "default-src 'self'; style-src 'unsafe-inline'; img-src 'self' data:; frame-ancestors 'none'");
    }
    for (const auto& [a, d] : ek) res.set_header(a, d);
}

void gonder(httplib::Response& res, int kod, std::string govde, const std::string& tur = "text/html; charset=utf-8",
            const Basliklar& ek = {}) {
    yanit_basliklari(res, kod, tur, ek);
    res.set_content(std::move(govde), tur);
}

// A reply whose body is a built file or picture: every reply to it writes
// from the one buffer (the front door keeps it, not a copy, while a slow
// phone reads).
void gonder_paylasilan(httplib::Response& res, int kod, std::shared_ptr<const std::string> govde,
                       const std::string& tur, const Basliklar& ek = {}) {
    yanit_basliklari(res, kod, tur, ek);
    // httplib writes the head with this length and no body; the body goes
    // after it from the buffer itself (not for a HEAD request).
    res.set_header("Content-Type", tur);
    res.set_header("Content-Length", std::to_string(govde->size()));
    if (etkin_baglam)
        etkin_baglam->govde = std::move(govde);
    else
        res.body = *govde;
}

void yonlendir(httplib::Response& res, const std::string& yer,
               const std::vector<std::pair<std::string, std::string>>& ek = {}) {
    res.status = 303;
    ortak_basliklar(res);
    res.set_header("Location", yer);
    for (const auto& [a, d] : ek) res.set_header(a, d);
    res.set_content("", "text/plain; charset=utf-8");
}

const char* DUZ = "text/plain; charset=utf-8";
// Made when sent, in the program's language.
std::string beklenmeyen() {
    return sayfa(t("Hata"), "<div class=\"hata\">" +
                                e(t("Beklenmeyen bir hata oluştu; ayrıntı bilgisayardaki günlüğe yazıldı.")) + "</div>");
}

// The sign-in form's own anti-forgery token: a cookie for the sign-in path
// and the same value in the form.
std::string giris_sayfasi_govde(const std::string& hata, const std::string& t) {
    std::string kutu = hata.empty() ? "" : "<div class=\"hata\">" + e(velmorak::t(hata)) + "</div>";
    const std::string baglan = e(velmorak::t("Bağlan"));
    return "<div class=\"kart\"><h1>" + baglan + "</h1>" + kutu +
           "<form method=\"post\" action=\"/giris\"><input type=\"hidden\" name=\"t\" value=\"" + e(t) +
           "\"><label>PIN<input name=\"pin\" inputmode=\"numeric\" pattern=\"[0-9]*\" maxlength=\"6\" "
           "autocomplete=\"off\" required></label><button>" + baglan + "</button></form><p class=\"not\">" +
           e(velmorak::t("PIN, bilgisayarda VELMORAK → Telefon bağlantısı penceresinde yazar. Bağlantı 30 gün hatırlanır.")) +
           "</p></div><p class=\"not\">" +
           e(velmorak::t("İpucu: tarayıcı menüsünden “Ana ekrana ekle” ile VELMORAK simgesi oluşturun.")) + "</p>";
}

// The sign-in token already held by the browser is kept: a page often asks
// for more than the form (its icon, a second tab), and each of those ending
// on "/giris" must not make the open form's token stale.
void giris_sayfasi(httplib::Response& res, const httplib::Request& req, const std::string& hata = {}) {
    std::string t = cerezler(req.get_header_value("Cookie"))["ic_giris"];
    if (t.size() != 32 || t.find_first_not_of("0123456789abcdef") != std::string::npos) t = rastgele_hex(16);
    gonder(res, 200, sayfa(velmorak::t("VELMORAK — giriş"), giris_sayfasi_govde(hata, t)), "text/html; charset=utf-8",
           {{"Set-Cookie", "ic_giris=" + t + "; Max-Age=3600; Path=/giris; HttpOnly; SameSite=Strict"}});
}

std::string yerel_tarih(double t) {
    const std::time_t z = static_cast<std::time_t>(t);
    std::tm l{};
    localtime_r(&z, &l);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y %H:%M", &l);
    return b;
}

std::string bir_ondalik(double v) { return yerel_sayi(v, 1); }

double sayi(const Json& z, const char* a) {
    auto it = z.find(a);
    return it != z.end() && it->is_number() ? it->get<double>() : 0.0;
}
std::optional<double> secimli(const Json& z, const char* a) {
    auto it = z.find(a);
    if (it == z.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::string isler_govde(const std::vector<IsGirdisi>& l) {
    if (l.empty())
        return "<div class=\"kart\"><p>" + e(t("Henüz iş yok. Bilgisayarda bir iş açın ya da kaydedin.")) + "</p></div>";
    std::string s = "<h1>" + e(t("İşler")) + "</h1>";
    for (const IsGirdisi& g : l) {
        // the table's "açık" is a switch's "on": the badge says "open"
        const std::string r = g.acik ? "<span class=\"rozet\">" + e(dil::yaz("açık", "open")) + "</span>" : "";
        const std::string alt = g.tarih != 0 ? yerel_tarih(g.tarih) : t("Bilgisayarda şu an açık olan iş");
        s += "<a class=\"kart is\" href=\"/is?k=" + e(g.anahtar) + "\"><div><div class=\"ad\">" + e(g.ad) + " " + r +
             "</div><div class=\"alt\">" + e(alt) + "</div></div><span class=\"ok\">›</span></a>";
    }
    return s;
}

std::string is_govde(const IsKaydi& d, const std::string& k) {
    const Json& z = d.ozet;
    // A figure of the grid: its caption in the language shown, its value as made.
    auto kutu = [](const char* baslik, const std::string& deger) {
        return "<div><small>" + e(t(baslik)) + "</small><b>" + deger + "</b></div>";
    };
    std::string s = "<a href=\"/\">‹ " + e(t("İşler")) + "</a><h1>" + e(z["ad"].get<std::string>()) +
                    "</h1><p class=\"not\">" + e(malzeme_satiri(d.is_, true)) + "</p>";
    if (z["levhalar"].empty()) return s + "<div class=\"kart\">" + e(t("Bu işte henüz yerleşim yok.")) + "</div>";
    const Json fy = z.contains("fiyat") && z["fiyat"].is_object() ? z["fiyat"] : Json::object();
    std::string kg = "—";
    if (auto v = secimli(fy, "kg"); v && *v != 0) kg = yerel_sayi(*v, 1) + " kg";
    // A price setting that could not be read was priced as 0: the page says which.
    std::string okunamayan;
    if (auto o = fy.find("okunamayan"); o != fy.end() && o->is_array() && !o->empty()) {
        std::vector<std::string> adlar;
        for (const Json& a : *o)
            if (a.is_string()) adlar.push_back(a.get<std::string>());
        okunamayan = "<p class=\"not\">⚠ " + e(okunamayan_fiyat_satiri(adlar)) + "</p>";
    }
    if (auto o = fy.find("eksik"); o != fy.end() && o->is_array()) {
        std::string satirlar;
        for (const Json& a : *o)
            if (a.is_string()) satirlar += "<p class=\"not\">" + e(t(a.get<std::string>())) + "</p>";
        okunamayan = satirlar + okunamayan;
    }
    s += "<div class=\"kart\"><div class=\"izgara\">" +
         kutu("Plaka", std::to_string(static_cast<long long>(sayi(z, "plaka")))) +
         kutu("Parça (dizilen / istenen)", std::to_string(static_cast<long long>(sayi(z, "dizilen"))) + " / " +
                                               std::to_string(static_cast<long long>(sayi(z, "istenen")))) +
         kutu("Ort. kullanım", yuzde_yazi(sayi(z, "kullanim"))) + kutu("Kesim süresi", e(sure_yazi(secimli(z, "sure_sn")))) +
         kutu("Kesim / delme", bir_ondalik(sayi(z, "kesim_m")) + " m · " +
                                   std::to_string(static_cast<long long>(sayi(z, "delme")))) +
         kutu("Malzeme", e(para(secimli(fy, "malzeme"), "₺"))) + kutu("İşçilik", e(para(secimli(fy, "iscilik"), "€"))) +
         kutu("Malzeme ağırlığı", e(kg)) + "</div><p class=\"not\">" +
         e(t("Fiyatlar bilgisayardaki fiyat ayarlarına göre (kâr ve KDV dahil).")) + "</p>" + okunamayan + "</div>";
    const std::string ek = e(k);
    s += "<div class=\"kart\"><h2>" + e(t("Dosyalar")) + "</h2><a class=\"dugme\" href=\"/indir?k=" + ek +
         "&amp;tur=pdf\">" + e(t("Teklif PDF")) + "</a><a class=\"dugme ikincil\" href=\"/indir?k=" + ek +
         "&amp;tur=dxf\">" + e(t("DXF (geometri)")) + "</a><a class=\"dugme ikincil\" href=\"/indir?k=" + ek +
         "&amp;tur=gkod\">" + e(t("G-kodu")) + "</a><a class=\"dugme ikincil\" href=\"/indir?k=" + ek +
         "&amp;tur=lxds\">CypCut .lxds</a><p class=\"not\">" +
         e(t("Birden çok levha varsa dosyalar zip olarak iner.")) + "</p></div>";
    std::size_t i = 0;
    for (const Json& lv : z["levhalar"]) {
        const std::string no = std::to_string(static_cast<long long>(sayi(lv, "no")));
        const long long adet = static_cast<long long>(sayi(lv, "adet"));
        // The picture address carries the record's revision, so a phone's
        // cached picture of an older layout is never shown for a newer one.
        s += "<div class=\"kart lev\"><div class=\"bas\"><b>" + e(t_doldur("Sonuç{0}", {no})) + " " +
             (adet > 1 ? "×" + std::to_string(adet) : "") + "</b><span class=\"not\">" +
             e(lv["olcu"].get<std::string>()) + " · " +
             e(t_doldur("{0} parça", {std::to_string(static_cast<long long>(sayi(lv, "parca")))})) + " · " +
             yuzde_yazi(sayi(lv, "kullanim")) + " · " + e(sure_yazi(secimli(lv, "sure_sn"))) +
             "</span></div><img loading=\"lazy\" alt=\"" + e(t_doldur("Sonuç{0}", {no})) + "\" src=\"/resim?k=" + ek +
             "&amp;l=" + std::to_string(i) + "&amp;s=" + e(d.surum) + "\"></div>";
        ++i;
    }
    return s;
}

std::string deger(const std::map<std::string, std::string>& m, const std::string& a, const std::string& v = "") {
    auto it = m.find(a);
    return it == m.end() ? v : it->second;
}

}  // namespace

void TelefonSunucusu::yollari_kur_(Calisma& c) {
    httplib::Server& s = c.http;
    // Peers outside loopback, the private ranges and link-local are refused
    // before anything else is looked at.
    s.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!izinli_adres(req.remote_addr)) {
            gonder(res, 403, "Yasak", DUZ);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // a body over httplib's cap is a sign-in body over its length: 400
        if (res.status == 400 || res.status == 413) return gonder(res, 400, "Hatalı", DUZ);
        ortak_basliklar(res);
    });
    // Whatever a route lets escape is logged here; the phone gets a plain
    // page, never the error's text.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& h) {
            log("telefon").error("telefon isteği: {}", h.what());
        } catch (...) {
            log("telefon").error("telefon isteği: bilinmeyen hata");
        }
        if (etkin_baglam) etkin_baglam->govde.reset();
        res.headers.clear();
        gonder(res, 500, beklenmeyen());
    });

    auto veri = veri_;
    auto oturumlar = &oturumlar_;

    s.Get(".*", [this, veri, oturumlar](const httplib::Request& req, httplib::Response& res) {
        if (!host_dogru(req.get_header_value("Host"))) return gonder(res, 403, "Yasak", DUZ);
        // Every path is this route's: a body over the cap is a bad request.
        if (govde_buyuk()) return gonder(res, 400, "Hatalı", DUZ);
        // The raw request target: no percent-decoding, no folding.
        const std::string& hedef = req.target;
        const auto q = hedef.find('?');
        const std::string yol = hedef.substr(0, q);
        const std::string sorgu = q == std::string::npos ? "" : hedef.substr(q + 1);
        try {
            const auto f = form_coz(sorgu, false);
            if (yol == "/manifest.json") return gonder(res, 200, MANIFEST(), "application/manifest+json");
            if (yol == "/simge.png")
                return gonder(res, 200, _simge(), "image/png", {{"Cache-Control", "max-age=86400"}});
            if (yol == "/giris") return giris_sayfasi(res, req);
            const auto c = cerezler(req.get_header_value("Cookie"));
            const std::string token = deger(c, "ic_oturum");
            const auto o = oturumlar->bul(token);
            if (!o) return yonlendir(res, "/giris");
            const std::string csrf = (*o)["csrf"].get<std::string>();
            if (yol == "/cikis") return yonlendir(res, "/");  // signing out is a POST form
            if (yol == "/")
                return gonder(res, 200, sayfa(t("VELMORAK — işler"), isler_govde(veri->isler()), &*o, csrf));
            const std::string k = deger(f, "k");
            const Bekleme* beklenen = etkin_baglam ? etkin_baglam->beklenen() : nullptr;
            if (yol == "/is") {
                auto d = veri->getir(k, beklenen);
                if (!d)
                    return gonder(res, 404,
                                  sayfa(dil::yaz("Yok", "Not found"), "<div class=\"hata\">" + e(t("İş bulunamadı.")) + "</div>", &*o, csrf));
                return gonder(res, 200, sayfa(d->ozet["ad"].get<std::string>(), is_govde(*d, k), &*o, csrf));
            }
            if (yol == "/resim") {
                // A sheet number is decimal digits; anything else is a bad
                // request, a number past the sheets (however long) a missing one.
                const std::string ls = deger(f, "l", "0");
                const std::string_view rakam = std::string_view(ls).substr(ls[0] == '-' ? 1 : 0);
                if (rakam.empty() || rakam.find_first_not_of("0123456789") != std::string_view::npos)
                    return gonder(res, 400, "Hatalı", DUZ);
                if (ls[0] == '-' || rakam.size() > 9) return gonder(res, 404, "Yok", DUZ);
                auto d = veri->getir(k, beklenen);
                if (!d) return gonder(res, 404, "Yok", DUZ);
                const long long l = std::stoll(std::string(rakam));
                if (l >= static_cast<long long>(d->is_.levhalar.size())) return gonder(res, 404, "Yok", DUZ);
                return gonder_paylasilan(res, 200, veri->resim(d, static_cast<int>(l), beklenen), "image/png",
                                         {{"Cache-Control", "private, max-age=300"}});
            }
            if (yol == "/indir") {
                const std::string tur = deger(f, "tur");
                if (tur != "pdf" && tur != "dxf" && tur != "gkod" && tur != "lxds") return gonder(res, 404, "Yok", DUZ);
                std::shared_ptr<const IsKaydi> d = veri->getir(k, beklenen);
                if (!d || d->is_.levhalar.empty()) return gonder(res, 404, "Yok", DUZ);
                IndirmeDosyasi dosya;
                try {
                    dosya = veri->dosya(d, tur, beklenen);
                } catch (const std::exception& h) {
                    log("telefon").error("telefon dosyası: {}", h.what());
                    return gonder(res, 500,
                                  sayfa(t("Hata"),
                                        "<div class=\"hata\">" +
                                            e(t("Dosya hazırlanamadı. Bilgisayardaki VELMORAK'te işi açıp yeniden "
                                                "deneyin.")) +
                                            "</div><a class=\"dugme ikincil\" href=\"/is?k=" + e(k) + "\">" +
                                            e(t("Geri")) + "</a>",
                                        &*o, csrf));
                }
                return gonder_paylasilan(
                    res, 200, std::move(dosya.veri), dosya.tur,
                    {{"Content-Disposition", "attachment; filename*=UTF-8''" + yuzde_kodla(dosya.ad)}});
            }
            return gonder(res, 404, "Bulunamadı", DUZ);
        } catch (const Bekleniyor& b) {
            // Answered when the making is done (the request comes again).
            if (etkin_baglam) {
                etkin_baglam->ertelenen = b.b;
                return;
            }
            return gonder(res, 503, sayfa(t("Meşgul"), "<div class=\"hata\">" + e(t(MESGUL_METNI)) + "</div>"));
        } catch (const KopruZamanAsimi& h) {
            return gonder(res, 503, sayfa(t("Meşgul"), "<div class=\"hata\">" + e(t(h.what())) + "</div>"));
        } catch (const std::exception& h) {
            log("telefon").error("telefon isteği: {}", h.what());
            return gonder(res, 500, beklenmeyen());
        }
    });

    s.Post(".*", [this, oturumlar](const httplib::Request& req, httplib::Response& res) {
        if (!host_dogru(req.get_header_value("Host"))) return gonder(res, 403, "Yasak", DUZ);
        const std::string yol = req.target.substr(0, req.target.find('?'));
        if (yol != "/cikis" && yol != "/giris") return gonder(res, 404, "Bulunamadı", DUZ);
        // a form over the door's cap, its body unread: a sign-in body over its length
        if (govde_buyuk()) return gonder(res, 400, "Hatalı", DUZ);
        const auto c = cerezler(req.get_header_value("Cookie"));
        const auto f = form_coz(req.body, true);
        if (yol == "/cikis") {
            const std::string token = deger(c, "ic_oturum");
            const auto o = oturumlar->bul(token);
            if (!o) return yonlendir(res, "/giris");
            if (!sabit_zamanli_esit(deger(f, "t"), (*o)["csrf"].get<std::string>()))
                return gonder(res, 403, "Yasak", DUZ);
            oturumlar->kapat(token);
            return yonlendir(res, "/giris", {{"Set-Cookie", "ic_oturum=; Max-Age=0; Path=/; HttpOnly; SameSite=Strict"}});
        }
        // The form must come from our own sign-in page.
        const std::string t = deger(c, "ic_giris");
        if (t.empty() || !sabit_zamanli_esit(t, deger(f, "t")))
            return giris_sayfasi(res, req, "Sayfanın süresi doldu; PIN'i yeniden girin.");
        const std::string ip = req.remote_addr;
        // The global lock holds strangers back; a phone that signed in here
        // before (from this address, or with a live session) still gets in.
        const bool tanidik = taninan(ip) || oturumlar->bul(deger(c, "ic_oturum"));
        if ((kilitli() && !tanidik) || !_sinir(ip)) {
            log("telefon").warn("telefon girişi sınırda: {}", ip);
            return giris_sayfasi(res, req, COK_DENEME);
        }
        auto [kayit, hata] = giris_dogrula(deger(f, "pin"));
        if (!kayit) {
            basarisiz_(ip);
            return giris_sayfasi(res, req, *hata);
        }
        basarili_(ip);
        // The device name: the first 80 characters of the User-Agent, made
        // valid UTF-8 (the sessions file holds only valid text).
        (*kayit)["cihaz_adi"] = guvenli_metin(req.get_header_value("User-Agent"), 80);
        const std::string token = oturumlar->ac(*kayit);
        return yonlendir(res, "/",
                         {{"Set-Cookie", "ic_oturum=" + token + "; Max-Age=" + std::to_string(OTURUM_GUN * 86400) +
                                             "; Path=/; HttpOnly; SameSite=Strict"}});
    });
}

}  // namespace velmorak::telefon
