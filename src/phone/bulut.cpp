#include "phone/bulut.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "cam/makine_ciktisi.h"
#include "core/text.h"

namespace velmorak::telefon {

namespace fs = std::filesystem;

std::optional<BulutAyari> bulut_ayari_oku(const fs::path& dosya) {
    const int fd = ::open(dosya.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::string metin;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) == 0 && st.st_uid == ::getuid() &&
        st.st_size < 65536) {
        char b[4096];
        for (ssize_t n; (n = ::read(fd, b, sizeof b)) > 0;) metin.append(b, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (metin.empty()) return std::nullopt;
    try {
        const Json j = Json::parse(metin);
        BulutAyari a;
        a.acik = j.value("acik", false);
        a.adres = j.value("adres", "");
        a.kullanici = j.value("kullanici", "");
        a.sifre = j.value("sifre", "");
        if (!a.acik || a.adres.rfind("https://", 0) != 0 || a.adres.size() <= 8) return std::nullopt;
        return a;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool bulut_ayari_yaz(const fs::path& dosya, const BulutAyari& a) {
    const Json j = {{"acik", a.acik}, {"adres", a.adres}, {"kullanici", a.kullanici}, {"sifre", a.sifre}};
    const std::string veri = j.dump();
    std::error_code h;
    fs::create_directories(dosya.parent_path(), h);
    const fs::path gecici = dosya.string() + ".tmp";
    const int fd = ::open(gecici.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    const bool tamam = ::write(fd, veri.data(), veri.size()) == static_cast<ssize_t>(veri.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!tamam || ::rename(gecici.c_str(), dosya.c_str()) != 0) {
        ::unlink(gecici.c_str());
        return false;
    }
    return true;
}

std::string uye_adi_temizle(std::string_view ad) {
    std::string r;
    for (unsigned char c : ad) r += (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') ? '_' : char(c);
    if (!utf8_gecerli(r)) {
        std::string t;
        for (unsigned char c : r) t += c < 0x80 ? char(c) : '_';
        r = t;
    }
    std::string::size_type i;
    while ((i = r.find("..")) != std::string::npos) r.replace(i, 2, "__");
    if (r.empty() || r == ".") r = "_";
    return r;
}

std::string degisim_izi(const IsKaydi& d) {
    std::string s = d.is_.belge().dump(-1, ' ', false, Json::error_handler_t::replace);
    s += '\x1e' + d.tek.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (d.fiyat) {
        const FiyatAraciDegerleri& f = *d.fiyat;
        s += '\x1e' + f.kar_degeri + '\x1f' + f.iscilik_kar_degeri + '\x1f' + f.kdv_degeri + '\x1f' +
             (f.malzeme_dahil ? "1" : "0") + '\x1f' + f.fiyat_yontemi + '\x1f' + f.malzeme_yontemi + '\x1f' +
             f.fire_degeri;
        const OranMetinleri& o = f.oranlar;
        s += '\x1f' + Json(o.yogunluk).dump() + Json(o.kg_fiyati).dump() + Json(o.kesim_fiyati).dump() +
             Json(o.delme_fiyati).dump() + Json(o.gaz_ucretleri).dump();
    }
    s += '\x1e' + d.firma.ad + '\x1f' + d.firma.adres + '\x1f' + d.firma.telefon + '\x1f' + d.firma.eposta;
    unsigned char h[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(s.data(), s.size(), h, &n, EVP_sha256(), nullptr);
    return onaltilik(std::span<const unsigned char>(h, n));
}

std::string yukleme_paketi(const IsKaydi& d) {
    std::vector<ArsivUyesi> uyeler;
    uyeler.push_back({"ozet.json", d.ozet.dump(-1, ' ', false, Json::error_handler_t::replace), false});
    for (std::size_t i = 0; i < d.is_.levhalar.size(); ++i) {
        char ad[32];
        std::snprintf(ad, sizeof ad, "levha_%03zu.png", i);
        uyeler.push_back({ad, levha_resmi(d, static_cast<int>(i)), false});
    }
    if (!d.is_.levhalar.empty()) uyeler.push_back({"teklif.pdf", dosya_yap(d, "pdf").veri, false});
    for (const char* tur : {"dxf", "gkod", "lxds"}) {
        try {
            IndirmeDosyasi f = dosya_yap(d, tur);
            uyeler.push_back({"dosya/" + uye_adi_temizle(f.ad), std::move(f.veri), false});
        } catch (const std::exception&) {
        }
    }
    return bellek_arsivi(uyeler, true);
}

std::pair<long, std::string> paketi_gonder(const BulutAyari& a, const std::string& ad, const std::string& paket) {
    if (!a.acik || a.adres.rfind("https://", 0) != 0) return {0, "Telefon hizmeti ayarlanmamış"};
    CURL* c = curl_easy_init();
    if (!c) return {0, "Bağlantı kurulamadı"};
    curl_mime* mime = curl_mime_init(c);
    curl_mimepart* p = curl_mime_addpart(mime);
    curl_mime_name(p, "paket");
    curl_mime_filename(p, uye_adi_temizle(ad).c_str());
    curl_mime_data(p, paket.data(), paket.size());
    curl_easy_setopt(c, CURLOPT_URL, a.adres.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, a.kullanici.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, a.sifre.c_str());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 300L);
    auto yut = +[](char*, size_t a_, size_t n, void*) { return a_ * n; };
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, yut);
    const CURLcode r = curl_easy_perform(c);
    long kod = 0;
    if (r == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &kod);
    curl_mime_free(mime);
    curl_easy_cleanup(c);
    // The error text of libcurl names no credentials.
    return {kod, r == CURLE_OK ? std::string() : std::string(curl_easy_strerror(r))};
}

}  // namespace velmorak::telefon
