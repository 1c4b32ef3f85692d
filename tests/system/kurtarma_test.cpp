/*
 * Checks how recovery records are named, written, listed, aged out and deleted, using real files
 * under a temporary program folder. The process number at the end of a session id decides whether
 * a record belongs to a run that is still going, so the tests build ids from a finished process,
 * from pid 1 and from the test itself. Order and age come from file modification times, which the
 * tests set by hand. A small fake job stands in where a record is written by kurtarma_yaz.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "core/errors.h"
#include "core/json.h"
#include "system/sistem.h"
#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The pid of a process that has ended and been reaped.
long biten_surec() {
    pid_t p = ::fork();
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written twice.
    if (p == 0) ::_exit(0);
    // Until it is reaped, an ended child remains as a zombie and its pid still counts as existing.
    int durum = 0;
    ::waitpid(p, &durum, 0);
    return p;
}

void yas_ver(const fs::path& yol, std::chrono::seconds yas) {
    fs::last_write_time(yol, fs::file_time_type::clock::now() - yas);
}

class Kurtarma : public ::testing::Test {
protected:
    void SetUp() override { program_klasoru_ayarla(k.yol()); }
    // Writes the files directly instead of through kurtarma_yaz, so a test can choose any session
    // id and leave the info file out or make it malformed.
    fs::path kayit(const std::string& oturum, const std::string& bilgi = "") {
        fs::path yol = kurtarma_yolu(oturum);
        test::yaz(yol, "{\"surum\": 2}");
        if (!bilgi.empty()) test::yaz(_bilgi_yolu(yol), bilgi);
        return yol;
    }
    test::GeciciKlasor k;
};

TEST_F(Kurtarma, KimliklerAyniSaniyedeDeAyriSurecNumarasiSonda) {
    const std::string pid = std::to_string(::getpid());
    std::set<std::string> gorulen;
    // Fifty ids made in a tight loop mostly fall within the same second, so the time alone could
    // not keep them apart.
    for (int i = 0; i < 50; ++i) {
        std::string id = oturum_kimligi();
        EXPECT_TRUE(gorulen.insert(id).second) << id;
        EXPECT_EQ(id.substr(id.rfind('_') + 1), pid);
        EXPECT_EQ(id.find('_'), 8u);
    }
    EXPECT_EQ(kurtarma_yolu("20261216_124851_4312"), k.yol() / "kurtarma" / "kurtarma_20261216_124851_4312.daxtero");
    EXPECT_EQ(_bilgi_yolu("/x/kurtarma_a_1.daxtero"), fs::path("/x/kurtarma_a_1.json"));
}

TEST_F(Kurtarma, ListeYalnizBitmisCalismalarinKayitlariniVerir) {
    const std::string olu = std::to_string(biten_surec());
    fs::path biri = kayit("20260101_100000_" + olu, R"({"asil": "/işler/kapak.nest", "ad": "Kapak", "zaman": "x"})");
    // Leftovers of interrupted writes: they must not show up as records, yet must go when their
    // record is deleted.
    test::yaz(biri.string() + ".tmp", "yarım");
    test::yaz(_bilgi_yolu(biri).string() + ".yaziliyor", "yarım");
    kayit(oturum_kimligi());                                  // this process: skipped
    kayit("20260101_100000_1");                               // pid 1 always runs: skipped
    fs::path harf = kayit("20260101_100001_abc", "{bozuk");   // no number: a finished run
    fs::path bilgisiz = kayit("20260101_100002_" + olu);
    test::yaz(k / "kurtarma" / "baska.daxtero", "");
    // Files written moments apart could carry equal times, so distinct ages are set to make the
    // order certain.
    yas_ver(biri, 30s);
    yas_ver(harf, 20s);
    yas_ver(bilgisiz, 10s);

    auto liste = kurtarma_kayitlari();
    ASSERT_EQ(liste.size(), 3u);
    // Newest first by the files' times, not by the info's "zaman".
    EXPECT_EQ(liste[0].yol, bilgisiz);
    EXPECT_EQ(liste[1].yol, harf);
    EXPECT_EQ(liste[2].yol, biri);
    EXPECT_EQ(liste[2].asil, "/işler/kapak.nest");
    EXPECT_EQ(liste[2].ad, "Kapak");
    // A missing info file and an unreadable one have the same result: the record is still offered,
    // with both texts empty.
    for (int i : {0, 1}) {
        EXPECT_EQ(liste[i].asil, "");
        EXPECT_EQ(liste[i].ad, "");
    }
    EXPECT_EQ(kurtarma_dosyalari(), (std::vector<fs::path>{bilgisiz, harf, biri}));

    kurtarma_dosyasini_sil(biri);
    for (const fs::path& p : {biri, _bilgi_yolu(biri), fs::path(biri.string() + ".tmp"),
                              fs::path(_bilgi_yolu(biri).string() + ".yaziliyor")})
        EXPECT_FALSE(fs::exists(p)) << p;
    // Deleting a record that is already gone is not an error.
    EXPECT_NO_THROW(kurtarma_dosyasini_sil(biri));
    EXPECT_EQ(kurtarma_kayitlari().size(), 2u);
}

TEST_F(Kurtarma, EskiKayitSilinmedenOnceBirKezSunulur) {
    const std::string olu = std::to_string(biten_surec());
    fs::path eski = kayit("20250101_100000_" + olu, R"({"asil": "", "ad": "Eski", "zaman": ""})");
    fs::path sinirda = kayit("20250101_100001_" + olu);
    fs::path canli_eski = kayit("20250101_100002_1");
    // One second past the limit of 14 days. The next record stays 60 seconds inside it, so the
    // time the test itself takes cannot push it over.
    yas_ver(eski, 14 * 24h + 1s);
    yas_ver(sinirda, 14 * 24h - 60s);
    yas_ver(canli_eski, 30 * 24h);

    auto ilk = kurtarma_kayitlari();
    ASSERT_EQ(ilk.size(), 2u);
    EXPECT_EQ(ilk[0].yol, sinirda);
    EXPECT_EQ(ilk[1].yol, eski);
    EXPECT_EQ(ilk[1].ad, "Eski");

    // Put off by the user: the next listing lets the old one go with its files.
    auto ikinci = kurtarma_kayitlari();
    ASSERT_EQ(ikinci.size(), 1u);
    EXPECT_EQ(ikinci[0].yol, sinirda);
    EXPECT_FALSE(fs::exists(eski));
    EXPECT_FALSE(fs::exists(_bilgi_yolu(eski)));
    std::size_t kalan = 0;
    // Matches on the time part of the name, so any companion file of the old record is caught, not
    // just the two paths checked above.
    for (auto& oge : fs::directory_iterator(k / "kurtarma"))
        kalan += oge.path().filename().string().find("100000") != std::string::npos;
    EXPECT_EQ(kalan, 0u);
    EXPECT_TRUE(fs::exists(canli_eski)) << "a running copy's record is never deleted";
}

struct SahteIs {
    std::vector<int> parcalar;
    std::optional<std::string> dosya_yolu;
    bool degisti = true;
    std::string ad;
    bool bozuk = false;
    // Like an ordinary save, this changes the job's path and clears its changed flag. kurtarma_yaz
    // has to put both back, or a recovery write would pass for a save by the user. With bozuk set
    // it throws before touching anything.
    void kaydet(const std::string& yol) {
        if (bozuk) throw DosyaHatasi("disk dolu");
        test::yaz(yol, "{\"is\": \"" + ad + "\"}");
        dosya_yolu = yol;
        degisti = false;
    }
};

TEST_F(Kurtarma, YazListeleSil) {
    SahteIs bos;
    EXPECT_FALSE(kurtarma_yaz(bos, "20260101_100000_9").has_value());
    EXPECT_FALSE(fs::exists(k / "kurtarma")) << "nothing is made for a job without parts";

    SahteIs is{{1, 2}, std::nullopt, true, "Şasi Öğesi"};
    const std::string oturum = oturum_kimligi();
    auto yol = kurtarma_yaz(is, oturum);
    ASSERT_TRUE(yol.has_value());
    EXPECT_EQ(*yol, kurtarma_yolu(oturum));
    EXPECT_EQ(is.dosya_yolu, std::nullopt);
    EXPECT_TRUE(is.degisti);
    const std::string bilgi = test::oku(_bilgi_yolu(*yol));
    // Compares the raw text, which fixes the field order, the spacing and that Turkish letters are
    // written unescaped.
    EXPECT_EQ(bilgi.rfind(R"({"asil": "", "ad": "Şasi Öğesi", "zaman": ")", 0), 0u) << bilgi;
    Json j = json_oku(bilgi);
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j["zaman"].get<std::string>().size(), 19u);

    is.dosya_yolu = "/işler/şasi.nest";
    // With the flag false beforehand, the check below shows that the earlier value is restored and
    // not simply set to true.
    is.degisti = false;
    ASSERT_TRUE(kurtarma_yaz(is, oturum).has_value());
    EXPECT_EQ(json_oku(test::oku(_bilgi_yolu(*yol)))["asil"], "/işler/şasi.nest");
    EXPECT_EQ(is.dosya_yolu, "/işler/şasi.nest");
    EXPECT_FALSE(is.degisti);

    // Our own record is not offered while we run; another run's would be.
    EXPECT_TRUE(kurtarma_kayitlari().empty());

    is.bozuk = true;
    is.degisti = true;
    // A failed save is reported as an empty result; the exception does not reach the caller.
    EXPECT_FALSE(kurtarma_yaz(is, oturum).has_value());
    EXPECT_EQ(is.dosya_yolu, "/işler/şasi.nest");
    EXPECT_TRUE(is.degisti);

    kurtarma_sil(oturum);
    EXPECT_FALSE(fs::exists(*yol));
    EXPECT_FALSE(fs::exists(_bilgi_yolu(*yol)));
}

}  // namespace
}  // namespace velmorak
