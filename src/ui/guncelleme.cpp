// The version feed: reading over libcurl, version keys, the link check and
// the status of one product.
#include "ui/guncelleme.h"

#include "core/arka_is.h"
#include "core/text.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <mutex>

namespace velmorak::ui::guncelleme {

namespace {

// Guards the four values below: a check may run on a background thread while a window reads the
// identity or the last status.
std::mutex kilit;
std::string urun_;
std::string surum_;
std::shared_ptr<const Bilgi> son_;
Okuyucu okuyucu_;

// A string comes back without JSON quotes and any other value as json_yaz writes it; null or a
// value that cannot be written gives "", so callers need no type check.
std::string metin_olarak(const Json& d) {
    if (d.is_null()) return "";
    if (d.is_string()) return d.get<std::string>();
    try {
        return json_yaz(d);
    } catch (...) {
        return "";
    }
}

bool dolu(const Json& nesne, const char* anahtar) {
    auto it = nesne.find(anahtar);
    return it != nesne.end() && truthy(*it);
}

// Cuts between code points by reading each lead byte's length: "aş€" with n = 2 takes 1 + 2 bytes
// and gives "aş". The min covers a last sequence that is cut short.
std::string ilk_kod_noktalari(const std::string& s, std::size_t n) {
    std::size_t i = 0, sayi = 0;
    while (i < s.size() && sayi < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        ++sayi;
    }
    return s.substr(0, std::min(i, s.size()));
}

std::string ascii_kucuk_harf(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Alim {
    std::string govde;
    bool kesildi = false;
};

// Keeps govde at or below AZAMI_BOYUT, so the subtraction cannot wrap. With 65000 bytes held and
// 1000 arriving, 536 are kept, kesildi is set and the return value 0, unlike n, makes libcurl end
// the transfer with CURLE_WRITE_ERROR.
std::size_t yaz_cb(char* p, std::size_t boyut, std::size_t adet, void* u) {
    auto* a = static_cast<Alim*>(u);
    const std::size_t n = boyut * adet;
    const std::size_t yer = AZAMI_BOYUT - a->govde.size();
    if (n > yer) {
        a->govde.append(p, yer);
        a->kesildi = true;
        return 0;  // stop reading: the document is too long
    }
    a->govde.append(p, n);
    return n;
}

// Checks can start on several threads, and libcurl's global set-up has to run once before the
// first handle is made.
std::once_flag curl_hazir;

}  // namespace

void kimlik_ayarla(const std::string& urun, const std::string& surum) {
    std::lock_guard l(kilit);
    urun_ = urun;
    surum_ = surum;
}

std::string urun_kodu() {
    std::lock_guard l(kilit);
    return urun_;
}

std::string kurulu_surum() {
    std::lock_guard l(kilit);
    return surum_;
}

// Everything that is not a digit only separates: "v2.10.3-beta4" gives {2, 10, 3, 4}, and a fifth
// run would be ignored.
std::vector<unsigned long long> surum_anahtari(const std::string& s) {
    std::vector<unsigned long long> k;
    std::size_t i = 0;
    while (i < s.size() && k.size() < 4) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        unsigned long long v = 0;
        bool tasti = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            const unsigned d = static_cast<unsigned>(s[i] - '0');
            // Tests before multiplying whether v * 10 + d still fits. For 18446744073709551616 the
            // last digit 6 meets v = 1844674407370955161, above the limit 1844674407370955160, so
            // the run stays at the maximum while its remaining digits are consumed.
            if (v > (~0ull - d) / 10) tasti = true;  // a run too long for a machine word saturates
            v = tasti ? ~0ull : v * 10 + d;
            ++i;
        }
        k.push_back(v);
    }
    if (k.empty()) k.push_back(0);
    return k;
}

std::vector<unsigned long long> surum_anahtari(const Json& s) {
    return surum_anahtari(metin_olarak(s));
}

// Compares number by number from the left, so 1.10 is newer than 1.9, which a text comparison
// would deny. Equal keys are not newer.
bool yeni_mi(const std::string& mevcut, const std::string& uzak) {
    return surum_anahtari(uzak) > surum_anahtari(mevcut);
}

bool guvenli_adres(const std::string& adres) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool iyi = false;
    // The flag lets libcurl parse schemes it does not support, so the comparison below decides on
    // the scheme; text without a scheme fails here.
    if (curl_url_set(u, CURLUPART_URL, adres.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* sema = nullptr;
        char* kullanici = nullptr;
        char* ana = nullptr;
        const bool sema_var = curl_url_get(u, CURLUPART_SCHEME, &sema, 0) == CURLUE_OK;
        const bool kullanici_var = curl_url_get(u, CURLUPART_USER, &kullanici, 0) == CURLUE_OK;
        const bool ana_var = curl_url_get(u, CURLUPART_HOST, &ana, 0) == CURLUE_OK;
        if (sema_var && ana_var && ascii_kucuk_harf(sema) == "https" &&
            !(kullanici_var && kullanici && *kullanici)) {
            std::string h = ascii_kucuk_harf(ana);
            while (!h.empty() && h.back() == '.') h.pop_back();
            const std::string alan = ALAN_ADI;
            // The added dot makes the match end at a label border: "dl.velmorak.example" passes,
            // "xvelmorak.example" does not.
            iyi = h == alan || (h.size() > alan.size() + 1 && h.ends_with("." + alan));
        }
        curl_free(sema);
        curl_free(kullanici);
        curl_free(ana);
    }
    curl_url_cleanup(u);
    return iyi;
}

std::optional<Bilgi> bilgi(const Json& veri, const std::optional<std::string>& mevcut, const std::string& dil,
                           const std::string& urun) {
    if (!veri.is_object()) return std::nullopt;
    const std::string anahtar = urun.empty() ? urun_kodu() : urun;
    // An empty string given as `mevcut` is used as it stands; only an absent one falls back to the
    // installed version.
    const std::string kurulu = mevcut ? *mevcut : kurulu_surum();
    auto it = veri.find(anahtar);
    if (it == veri.end() || !it->is_object() || !dolu(*it, "surum")) return std::nullopt;
    const Json& g = *it;
    const bool en = dil == "en";
    std::string indir = ANA_SAYFA;
    // The field for the language wins over the general one: for "en" first "indir_en", then
    // "indir". Each g[k] is read only after dolu has found the key.
    for (const char* k : {en ? "indir_en" : "indir_tr", "indir"})
        if (dolu(g, k)) {
            indir = metin_olarak(g[k]);
            break;
        }
    // A refused link costs only the link: the status is still returned and leads to the home page.
    if (!guvenli_adres(indir)) indir = ANA_SAYFA;
    std::string notlar;
    for (const char* k : {en ? "notlar_en" : "notlar_tr", "notlar"})
        if (dolu(g, k)) {
            notlar = metin_olarak(g[k]);
            break;
        }
    Bilgi b;
    b.mevcut = kurulu;
    b.son = metin_olarak(g["surum"]);
    b.yeni = yeni_mi(kurulu, b.son);
    b.indir = indir;
    b.notlar = ilk_kod_noktalari(notlar, NOT_AZAMI);
    b.destek = dolu(veri, "destek") ? metin_olarak(veri["destek"]) : "";
    return b;
}

// The size is checked again here because a reader other than libcurl's callback may supply the
// bytes. Whatever json_oku throws becomes an empty result.
std::optional<Json> govdeyi_coz(long durum, const std::string& govde, bool kesildi) {
    if (durum != 200 || kesildi || govde.size() > AZAMI_BOYUT) return std::nullopt;
    if (!utf8_gecerli(govde)) return std::nullopt;
    try {
        return json_oku(govde);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Json> oku(const std::string& adres, double zaman_asimi) {
    {
        std::lock_guard l(kilit);
        if (okuyucu_) {
            Okuyucu o = okuyucu_;
            return o(adres);
        }
    }
    std::call_once(curl_hazir, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* c = curl_easy_init();
    if (!c) return std::nullopt;
    Alim alim;
    const std::string urun = urun_kodu();
    const std::string ajan = "User-Agent: Tamblerix-" + (urun.empty() ? std::string("program") : urun);
    curl_slist* basliklar = curl_slist_append(nullptr, ajan.c_str());
    basliklar = curl_slist_append(basliklar, "Cache-Control: no-cache");
    const long ms = static_cast<long>(zaman_asimi * 1000);
    curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, basliklar);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Can refuse a reply that announces a larger size up front; yaz_cb bounds one that announces
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE, static_cast<long>(AZAMI_BOYUT));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yaz_cb);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &alim);
    const CURLcode r = curl_easy_perform(c);
    long durum = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &durum);
    // libcurl does not copy the header list, so it may be freed only after the transfer.
    curl_slist_free_all(basliklar);
    curl_easy_cleanup(c);
    // A transfer stopped by yaz_cb passes on to govdeyi_coz, which rejects it by the kesildi flag;
    // other errors end here.
    if (r != CURLE_OK && !(r == CURLE_WRITE_ERROR && alim.kesildi)) return std::nullopt;
    return govdeyi_coz(durum, alim.govde, alim.kesildi);
}

std::shared_ptr<const Bilgi> son_bilgi() {
    std::lock_guard l(kilit);
    return son_;
}

void son_bilgi_ayarla(std::optional<Bilgi> b) {
    std::lock_guard l(kilit);
    son_ = b ? std::make_shared<const Bilgi>(std::move(*b)) : nullptr;
}

void okuyucu_ayarla(Okuyucu o) {
    std::lock_guard l(kilit);
    okuyucu_ = std::move(o);
}

// A failed check leaves the previous status in place. The lock is taken only after bilgi returns,
// because bilgi may take the same non-recursive mutex through urun_kodu and kurulu_surum.
std::optional<Bilgi> denetle(const std::optional<std::string>& mevcut, const std::string& dil,
                             const std::string& urun, const std::string& adres) {
    auto veri = oku(adres, ZAMAN_ASIMI);
    if (!veri) return std::nullopt;
    auto b = bilgi(*veri, mevcut, dil, urun);
    if (b) {
        std::lock_guard l(kilit);
        son_ = std::make_shared<const Bilgi>(*b);
    }
    return b;
}

void arka_planda(std::optional<std::string> mevcut, std::string dil, std::function<void(std::optional<Bilgi>)> geri,
                 bool hepsi) {
    arka::baslat([mevcut = std::move(mevcut), dil = std::move(dil), geri = std::move(geri), hepsi] {
        std::optional<Bilgi> b;
        try {
            b = denetle(mevcut, dil);
        } catch (...) {
        }
        // An uninteresting status is emptied, yet `geri` is still called, so with `hepsi` false an
        // empty answer means either no news or a failed check.
        if (!hepsi && b && !b->yeni) b.reset();
        try {
            geri(std::move(b));
        } catch (...) {
        }
    });
}

}  // namespace velmorak::ui::guncelleme
