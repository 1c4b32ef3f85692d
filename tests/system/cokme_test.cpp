/*
 * Checks what is left behind when something fails: a report file in the gunluk folder, a short
 * text for the user and an entry in the log. Failures that end the process run in the child of a
 * death test, and the parent then reads the files the child left in the shared temporary folder.
 * The fixture points the program folder at that folder and clears the global callbacks afterwards.
 * rapor_denetle checks the layout common to the reports, and each test adds what is particular to
 * its case.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <regex>
#include <sstream>
#include <vector>

#include "core/errors.h"
#include "system/sistem.h"
#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"

namespace velmorak {

// Exported (outside the anonymous namespace), so that a stack text can name it.
__attribute__((noinline)) void hesap_isciden_firlat() { throw std::runtime_error("bellek yetmedi"); }

namespace {

namespace fs = std::filesystem;

// A missing folder gives an empty list, so a test can count reports before one was ever written.
// Directory order isn't defined, so the result must not be relied on as sorted.
std::vector<fs::path> raporlar(const fs::path& klasor) {
    std::vector<fs::path> sonuc;
    if (!fs::exists(klasor)) return sonuc;
    for (auto& oge : fs::directory_iterator(klasor))
        if (oge.path().filename().string().rfind("cokme_", 0) == 0) sonuc.push_back(oge.path());
    return sonuc;
}

// Splitting at \n leaves the \r at the end of each line, which is why the expected lines below end
// in \r.
std::vector<std::string> satirlar(const std::string& metin) {
    std::vector<std::string> s;
    std::istringstream akis(metin);
    for (std::string satir; std::getline(akis, satir);) s.push_back(satir);
    return s;
}

// Checks the report's frame and answers its text.
std::string rapor_denetle(const fs::path& yol, const std::string& nerede) {
    const std::string metin = test::oku(yol);
    // The optional number at the end is for reports made within the same second.
    EXPECT_TRUE(std::regex_match(yol.filename().string(), std::regex(R"(cokme_\d{8}_\d{6}(_\d+)?\.txt)")))
        << yol;
    auto s = satirlar(metin);
    EXPECT_GE(s.size(), 8u);
    // gtest's ASSERT macros can't be used in a function that returns a value, so the early return
    // keeps the fixed indexes below within the list.
    if (s.size() < 8) return metin;
    EXPECT_EQ(s[0], "VELMORAK çökme raporu\r");
    EXPECT_TRUE(std::regex_match(s[1], std::regex(R"(Zaman   : \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\r)"))) << s[1];
    EXPECT_EQ(s[3], "Nerede  : " + nerede + "\r");
    EXPECT_EQ(s[4].rfind("Sistem  : ", 0), 0u);
    EXPECT_EQ(s[6], "\r");
    EXPECT_TRUE(metin.size() >= 2 && metin.compare(metin.size() - 2, 2, "\r\n") == 0);
    return metin;
}

[[noreturn]] void firlat() { throw DegerHatasi("levha ölçüsü bozuk"); }

class Cokme : public ::testing::Test {
protected:
    void SetUp() override { program_klasoru_ayarla(k.yol()); }
    void TearDown() override {
        // The callbacks are global, and some capture a test's local variables by reference.
        // Leaving one installed would let a later failure call into variables that no longer
        // exist.
        bildirim_ayarla(nullptr);
        cokme_bilgileri_ayarla(nullptr, nullptr);
    }
    test::GeciciKlasor k;
};

TEST_F(Cokme, YakalanmayanHataRaporVeBildirimBirakir) {
    // The child installs the hooks and lets a failure leave main's call chain.
    EXPECT_DEATH(
        {
            gunluk_kur();
            cokme_bilgileri_ayarla([] { return std::string("1.3.27"); },
                                   []() -> std::string { throw std::runtime_error("algılama bozuk"); });
            cokme_yakala();
            bildirim_ayarla([](const std::string& kisa, const std::optional<fs::path>& yol) {
                std::fprintf(stderr, "BILDIRIM[%s][%s]\n", kisa.c_str(), yol ? "rapor" : "yok");
            });
            // noexcept: the failure reaches terminate before gtest could catch it.
            auto calis = []() noexcept { firlat(); };
            calis();
        },
        "BILDIRIM\\[DegerHatasi: levha ölçüsü bozuk\\]\\[rapor\\]");
    // The child has ended by now; the parent finds its report because both use the same folder.
    auto r = raporlar(k / "gunluk");
    ASSERT_EQ(r.size(), 1u);
    const std::string metin = rapor_denetle(r[0], "program");
    auto s = satirlar(metin);
    EXPECT_EQ(s[2], "Sürüm   : 1.3.27\r");
    // The callback for this line threw on purpose. A question mark takes its place and the rest of
    // the report is still written.
    EXPECT_EQ(s[5], "Hesap   : ?\r");
    EXPECT_NE(metin.find("DegerHatasi: levha ölçüsü bozuk\r\n"), std::string::npos);
    const std::string gunluk = test::oku(k / "gunluk" / "daxtero.log");
    EXPECT_NE(gunluk.find("ERROR   daxtero: Beklenmeyen hata (program): "), std::string::npos);
}

TEST_F(Cokme, IsParcacigiHatasiRaporlanirProgramSurer) {
    // Filled by the callback through references. They are read only after the thread is joined, so
    // no lock is needed.
    std::vector<std::string> bildirimler;
    std::optional<fs::path> rapor;
    bildirim_ayarla([&](const std::string& kisa, const std::optional<fs::path>& yol) {
        bildirimler.push_back(kisa);
        rapor = yol;
    });
    {
        auto is = is_parcacigi("hesap-işçisi", [] { hesap_isciden_firlat(); });
    }  // joined here
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_EQ(bildirimler[0], "std::runtime_error: bellek yetmedi");
    ASSERT_TRUE(rapor.has_value());
    const std::string metin = rapor_denetle(*rapor, "iş parçacığı hesap-işçisi");
    EXPECT_NE(metin.find("std::runtime_error: bellek yetmedi\r\n"), std::string::npos);
    EXPECT_NE(metin.find("hesap_isciden_firlat"), std::string::npos) << "the trace starts where it was thrown";

    // A thread that ends normally reports nothing.
    { auto is = is_parcacigi("sakin", [] {}); }
    EXPECT_EQ(bildirimler.size(), 1u);
}

TEST_F(Cokme, AyniSaniyedekiRaporlarAyriAdAlir) {
    std::vector<fs::path> yollar;
    for (int i = 0; i < 4; ++i) {
        CokmeRaporu r = cokme_raporu("DegerHatasi", "deneme", "iz\n");
        // Ends the test if no path came back, because it is dereferenced just below.
        ASSERT_TRUE(r.yol.has_value());
        EXPECT_EQ(r.kisa, "DegerHatasi: deneme");
        yollar.push_back(*r.yol);
    }
    // unique finds only neighbouring duplicates, so the paths are sorted first.
    std::sort(yollar.begin(), yollar.end());
    EXPECT_EQ(std::unique(yollar.begin(), yollar.end()), yollar.end());
    // Counting the files as well shows that no report was written over another one.
    EXPECT_EQ(raporlar(k / "gunluk").size(), 4u);
}

TEST_F(Cokme, KlasorYoksaRaporsuzKisaMetinDoner) {
    // A file with the folder's name keeps the folder from being created. The caller must still get
    // the short text, without a path and without an exception.
    test::yaz(k / "gunluk", "klasörün yerinde bir dosya");
    CokmeRaporu r = cokme_raporu("Hata", "", "iz\n", "arayüz olayı");
    EXPECT_FALSE(r.yol.has_value());
    EXPECT_EQ(r.kisa, "Hata: ");
}

TEST_F(Cokme, IcIceHatalardaOncekiOnceGelir) {
    std::exception_ptr e;
    try {
        try {
            throw DosyaHatasi("dosya yok");
        } catch (...) {
            // Has to run inside the handler, because it attaches the exception being handled at
            // that moment as the cause.
            std::throw_with_nested(DegerHatasi("iş açılamadı"));
        }
    } catch (...) {
        // The pointer keeps the exception and its nested cause alive after the handler ends.
        e = std::current_exception();
    }
    HataBilgisi b = hata_bilgisi(e);
    // Type and message come from the outer exception, while the trace lists the cause first and
    // then what followed from it.
    EXPECT_EQ(b.tur, "DegerHatasi");
    EXPECT_EQ(b.deger, "iş açılamadı");
    auto once = b.iz.find("DosyaHatasi: dosya yok");
    auto sonra = b.iz.find("DegerHatasi: iş açılamadı");
    ASSERT_NE(once, std::string::npos);
    ASSERT_NE(sonra, std::string::npos);
    EXPECT_LT(once, sonra);
    EXPECT_EQ(b.iz.back(), '\n');
}

TEST_F(Cokme, BozukBildirimciIslemiBozmaz) {
    bildirim_ayarla([](const std::string&, const std::optional<fs::path>&) { throw std::runtime_error("kutu yok"); });
    // The notifier runs while a failure is already being handled, so its own exception must be
    // swallowed. Having no notifier is allowed too.
    EXPECT_NO_THROW(_goster("Hata: x", std::nullopt));
    bildirim_ayarla(nullptr);
    EXPECT_NO_THROW(_goster("Hata: x", std::nullopt));
}

// Uses plain TEST because the text is built from the arguments alone and needs neither folder nor
// callbacks.
TEST(CokmeBildirimi, MetinRaporYoluylaVeYolsuz) {
    EXPECT_EQ(bildirim_metni("DegerHatasi: x", std::nullopt),
              "DegerHatasi: x\n\nİşlem yarıda kaldı; açık işiniz kurtarma kaydında korunuyor.");
    EXPECT_EQ(bildirim_metni("DegerHatasi: x", fs::path("/a/cokme_1.txt")),
              "DegerHatasi: x\n\nİşlem yarıda kaldı; açık işiniz kurtarma kaydında korunuyor.\n\n"
              "Ayrıntılı rapor:\n/a/cokme_1.txt");
}

TEST_F(Cokme, OlumculSinyalKisaRaporYazar) {
    EXPECT_DEATH(
        {
            cokme_yakala();
            std::raise(SIGFPE);
        },
        "");
    // The report has to be on disk before the signal ends the process, since nothing runs after
    // it.
    auto r = raporlar(k / "gunluk");
    ASSERT_EQ(r.size(), 1u);
    rapor_denetle(r[0], "sinyal SIGFPE");
}

}  // namespace
}  // namespace velmorak
