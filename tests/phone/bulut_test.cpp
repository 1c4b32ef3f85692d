// The upload package: off unless configured, HTTPS and private; member
// names cleaned; a fingerprint that moves with every change the package
// would carry; the package's members.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <httplib.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "ortak/gecici_klasor.h"
#include "phone/bulut.h"
#include "phone/telefon_ortak.h"

namespace velmorak::telefon {
namespace {

// The settings file is rewritten or its mode changed between reads, and each refusal shows up as
// an empty result from the reader, not as a failed write: even settings that are switched off or
// not HTTPS are written successfully.
TEST(Bulut, AyarYalnizAcikHttpsVeOzel) {
    test::GeciciKlasor k;
    const auto yol = k / "bulut.json";
    EXPECT_FALSE(bulut_ayari_oku(yol));  // not configured: nothing
    BulutAyari a{true, "https://telefon.ornek.test/yukle", "ad", "gizli"};
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    struct stat st{};
    ASSERT_EQ(::stat(yol.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, leaving read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(bulut_ayari_oku(yol));
    EXPECT_EQ(bulut_ayari_oku(yol)->sifre, "gizli");
    ::chmod(yol.c_str(), 0644);  // readable by others: refused
    // The contents are the same ones that were just read successfully, so the mode alone causes
    // this refusal.
    EXPECT_FALSE(bulut_ayari_oku(yol));
    a.acik = false;
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    EXPECT_FALSE(bulut_ayari_oku(yol));
    a = {true, "http://telefon.ornek.test/", "ad", "gizli"};
    ASSERT_TRUE(bulut_ayari_yaz(yol, a));
    EXPECT_FALSE(bulut_ayari_oku(yol));
    // The sender is handed the settings directly, without the reader, and must still refuse plain
    // HTTP; 0 stands where an HTTP status would be.
    EXPECT_EQ(paketi_gonder(a, "0123456789abcdef", "x", "").first, 0);
}

TEST(Bulut, UyeAdlariTemiz) {
    // Each replaced character gives one underscore, so the six characters of "../../" become six.
    // The dot in "a.nc" stays while a ".." does not, and letters outside ASCII are kept.
    const std::vector<std::pair<std::string, std::string>> d = {
        {"a.nc", "a.nc"}, {"../../etc/passwd", "______etc_passwd"}, {"a\\b", "a_b"}, {"a\nb\x01", "a_b_"},
        {"..", "__"}, {"", "_"}, {"C:x", "C_x"}, {"Sipariş.nc", "Sipariş.nc"}};
    for (const auto& [g, c] : d) EXPECT_EQ(uye_adi_temizle(g), c) << g;
}

TEST(Bulut, DegisimIziVePaket) {
    // Builds a separate record per call, so equal fingerprints cannot come from a shared object.
    // The parameter is moved from first, which is why the later steps read d->is_.
    auto kayit = [](Is is_) {
        auto d = std::make_shared<IsKaydi>();
        d->is_ = std::move(is_);
        d->tek = test::ORNEK_TEK();
        const IsOzeti oz = _hesap(d->is_, d->tek);
        d->ozet = ozet_yap(d->is_, &oz);
        return d;
    };
    const auto a = kayit(test::ornek_is());
    const std::string iz = degisim_izi(*a);
    // Without this equality the inequalities below would prove nothing, since a fingerprint that
    // differed on every call would pass them too.
    EXPECT_EQ(degisim_izi(*kayit(test::ornek_is())), iz);
    // A moved copy, a changed outline, a price value, the company: each changes it.
    Is b = test::ornek_is();
    b.levhalar[0].parcalar[0].x += 1;
    EXPECT_NE(degisim_izi(*kayit(b)), iz);
    Is c = test::ornek_is();
    c.parcalar[1] = geometriden_parca("Kare", "", test::dikdortgen(40, 41), {});
    EXPECT_NE(degisim_izi(*kayit(c)), iz);
    auto f = kayit(test::ornek_is());
    // The price values and the company sit on the record, not in the job, so they are set after
    // the summary is made. `fiyat` needs a value before a field in it can be reached.
    f->fiyat = FiyatAraciDegerleri{};
    f->fiyat->kdv_degeri = "20";
    EXPECT_NE(degisim_izi(*f), iz);
    auto g = kayit(test::ornek_is());
    g->firma.ad = "Başka";
    EXPECT_NE(degisim_izi(*g), iz);

    // ZIP keeps member names uncompressed, so a plain search of the bytes finds them.
    // "dosya/Sipari" stops before the first letter outside ASCII.
    const std::string zip = yukleme_paketi(*a);
    for (const char* uye : {"ozet.json", "levha_000.png", "teklif.pdf", "dosya/Sipari", ".nc", ".lxds", ".dxf"})
        EXPECT_NE(zip.find(uye), std::string::npos) << uye;
}

// A local HTTPS service with a certificate of its own for 127.0.0.1: the
// package arrives with the upload id, the name and the basic credentials
// only when that certificate is trusted; against the system's store the
// transfer fails at the certificate check and the service gets nothing.
TEST(Bulut, HttpsSertifikaDenetimiVeAlanlar) {
    test::GeciciKlasor k;
    const std::string sertifika = (k / "s.pem").string(), anahtar = (k / "a.pem").string();
    // The address goes into subjectAltName because that is where a client checks an IP address,
    // and -nodes leaves the key without a passphrase, so the server can load it unattended.
    const std::string komut = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout '" + anahtar + "' -out '" + sertifika +
                              "' >/dev/null 2>&1";
    if (std::system(komut.c_str()) != 0) GTEST_SKIP() << "openssl yok: sertifika üretilemedi";
    httplib::SSLServer sunucu(sertifika.c_str(), anahtar.c_str());
    ASSERT_TRUE(sunucu.is_valid());
    std::mutex m;
    std::vector<std::map<std::string, std::string>> gelen;
    sunucu.Post("/yukle", [&](const httplib::Request& r, httplib::Response& c) {
        std::map<std::string, std::string> alanlar;
        for (const char* ad : {"kimlik", "ad", "paket"})
            if (r.has_file(ad)) alanlar[ad] = r.get_file_value(ad).content;
        alanlar["yetki"] = r.get_header_value("Authorization");
        // The handler runs on a server thread, so `gelen` is shared with the test and changed only
        // under `m`.
        std::lock_guard<std::mutex> l(m);
        gelen.push_back(alanlar);
        c.set_content("tamam", "text/plain");
    });
    const int port = sunucu.bind_to_any_port("127.0.0.1");
    // A fatal assertion returns from the test, so this one has to come before the thread starts:
    // destroying a joinable std::thread terminates the program.
    ASSERT_GT(port, 0);
    std::thread t([&] { sunucu.listen_after_bind(); });
    const BulutAyari a{true, "https://127.0.0.1:" + std::to_string(port) + "/yukle", "atolye", "gizli"};

    // No certificate is passed here, so the self-signed one is unknown to the client. The error
    // text must say something, yet never contain the password.
    const auto reddedilen = paketi_gonder(a, "0123456789abcdef", "İş 1", "PK-paket");
    EXPECT_EQ(reddedilen.first, 0);
    EXPECT_FALSE(reddedilen.second.empty());
    EXPECT_EQ(reddedilen.second.find("gizli"), std::string::npos);
    {
        std::lock_guard<std::mutex> l(m);
        EXPECT_TRUE(gelen.empty());
    }

    const auto kabul = paketi_gonder(a, "0123456789abcdef", "İş 1", "PK-paket", nullptr, sertifika);
    EXPECT_EQ(kabul.first, 200) << kabul.second;
    sunucu.stop();
    // Once the listening thread has ended no handler runs any more, so `gelen` is read below
    // without the lock. Its single entry is the accepted transfer.
    t.join();
    ASSERT_EQ(gelen.size(), 1u);
    EXPECT_EQ(gelen[0]["kimlik"], "0123456789abcdef");
    EXPECT_EQ(gelen[0]["ad"], "İş 1");
    EXPECT_EQ(gelen[0]["paket"], "PK-paket");
    EXPECT_EQ(gelen[0]["yetki"], "Basic YXRvbHllOmdpemxp");  // atolye:gizli

    // A plain-HTTP address is never contacted.
    EXPECT_EQ(paketi_gonder({true, "http://127.0.0.1:1/", "a", "b"}, "k", "x", "p").second,
              "Telefon hizmeti ayarlanmamış");
}

TEST(Bulut, SunucuAdi) {
    // User info, port, path and query are all dropped. An IPv6 host keeps its brackets, and the
    // colons inside them must not be taken for the start of a port.
    for (const auto& [adres, ad] : std::vector<std::pair<std::string, std::string>>{
             {"https://telefon.ornek.test/yukle", "telefon.ornek.test"},
             {"https://kisi@telefon.ornek.test:8443/a?b", "telefon.ornek.test"},
             {"https://[::1]:8443/", "[::1]"},
             {"https://h", "h"}})
        EXPECT_EQ(bulut_sunucu_adi(adres), ad) << adres;
}

TEST(Bulut, KimlikBirKezVerilir) {
    Is is_;
    kimlik_ver(is_);
    // Taken out as a string of its own, so the comparisons below still use the first id after the
    // stored one changes.
    const std::string k = is_.ayarlar["bulut_id"].get<std::string>();
    EXPECT_EQ(k.size(), 16u);
    EXPECT_EQ(k.find_first_not_of("0123456789abcdef"), std::string::npos);
    kimlik_ver(is_);
    EXPECT_EQ(is_.ayarlar["bulut_id"], k);
    is_.ayarlar["bulut_id"] = "";
    kimlik_ver(is_);
    EXPECT_NE(is_.ayarlar["bulut_id"], k);
    EXPECT_EQ(is_.ayarlar["bulut_id"].get<std::string>().size(), 16u);
}

}  // namespace
}  // namespace velmorak::telefon
