// The package member reader: opening, members by name and by index, the
// size cap (also when the stored size lies), and the safe XML parse.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "core/errors.h"
#include "core/zip.h"
#include "ortak/gecici_klasor.h"
#include "ortak/zip_yaz.h"

namespace velmorak {
namespace {

// googletest builds a new fixture for each test, so the folder member and the archives written
// into it are not shared between tests.
class ZipTest : public ::testing::Test {
protected:
    test::GeciciKlasor klasor;

    // Writes the members in the order given, which the tests that read by index depend on, and
    // returns the full path that ZipArsiv takes.
    std::string zip(const std::string& ad, const std::vector<std::pair<std::string, std::string>>& uyeler) {
        const std::string yol = (klasor / ad).string();
        test::zip_yaz(yol, uyeler);
        return yol;
    }
};

// Returns the text of the Hata that f throws, or an empty string when f returns normally, so a
// comparison with an expected message also fails if nothing was thrown. Exceptions of other types
// go through to the test.
template <class F>
std::string mesaj(F&& f) {
    try {
        f();
    } catch (const Hata& e) {
        return e.what();
    }
    return "";
}

TEST_F(ZipTest, UyeleriOkur) {
    const std::string yol = zip("a.zip", {{"x/bir.xml", "<a/>"}, {"iki", "2"}, {"bos", ""}});
    const ZipArsiv z(yol);
    EXPECT_EQ(z.yol(), yol);
    EXPECT_TRUE(z.var("x/bir.xml"));
    // Names match by exact case and by the whole path inside the package: neither another case nor
    // the last part alone finds x/bir.xml.
    EXPECT_FALSE(z.var("X/BIR.XML"));
    EXPECT_FALSE(z.var("bir.xml"));
    EXPECT_EQ(z.adlar(), (std::vector<std::string>{"x/bir.xml", "iki", "bos"}));
    // The cap is inclusive: the 4 bytes of "<a/>" are read with a cap of 4, and an empty member
    // with a cap of 0.
    EXPECT_EQ(z.oku("x/bir.xml", 4), "<a/>");
    EXPECT_EQ(z.oku("bos", 0), "");
    // Indexes follow the order of adlar(), so 1 is "iki".
    EXPECT_EQ(z.oku(1, 1, {}), "2");
    EXPECT_THROW(z.oku("yok", 100), ZipUyeYokHatasi);
    EXPECT_EQ(mesaj([&] { z.oku("yok", 100); }), "Pakette 'yok' (a.zip) bölümü yok.");
}

TEST_F(ZipTest, AcilamayanDosyalar) {
    // Gives the error number of the DosyaHatasi, or -1 if the archive opens. Any other exception
    // escapes and fails the test, so the kind of error is checked along with its number.
    const auto hata_no = [](const std::string& yol, ZipArsiv::Acilis acilis) {
        try {
            ZipArsiv z(yol, acilis);
        } catch (const DosyaHatasi& e) {
            return e.hata_no();
        }
        return -1;
    };
    for (auto acilis : {ZipArsiv::Acilis::duz_dosya, ZipArsiv::Acilis::libzip})
        EXPECT_EQ(hata_no((klasor / "yok.zip").string(), acilis), ENOENT);
    EXPECT_EQ(hata_no(klasor.yol().string(), ZipArsiv::Acilis::duz_dosya), EISDIR);
    const std::string fifo = (klasor / "fifo.zip").string();
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here. A
    // reader that opened it like a plain file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THROW(ZipArsiv{fifo}, DosyaHatasi);
    // Left to libzip, a folder is an archive it cannot open.
    try {
        ZipArsiv z(klasor.yol().string(), ZipArsiv::Acilis::libzip);
        ADD_FAILURE();
    } catch (const DosyaHatasi&) {
        ADD_FAILURE();
    } catch (const ZipHatasi&) {
    }

    const std::string metin = klasor.yaz("metin.zip", "zip değil");
    // Both ways of opening must give the same error type and the same message, with the base name
    // in place of the full path.
    for (auto acilis : {ZipArsiv::Acilis::duz_dosya, ZipArsiv::Acilis::libzip}) {
        EXPECT_THROW(ZipArsiv(metin, acilis), ZipBozukHatasi);
        EXPECT_EQ(mesaj([&] { ZipArsiv z(metin, acilis); }),
                  "Dosya bir ZIP arşivi değil ya da bozuk: metin.zip (ZIP arşivi değil)");
    }
}

// A package whose size fields, checksum or packed data are damaged is
// reported as damaged, in the user's words: never as a missing file and
// never with libzip's or pugixml's English fragments.
TEST_F(ZipTest, BozukPaketBozukDiye) {
    // Long enough that the bytes flipped in the last case lie well inside the packed data.
    std::string veri;
    for (int i = 0; i < 2000; ++i) veri += "<Part Name=\"p" + std::to_string(i) + "\"/>";
    veri = "<Parts>" + veri + "</Parts>";
    const std::string iyi_yol = zip("iyi.lxds", {{"Shapes2D/content.xml", veri}});
    std::string iyi;
    {
        std::ifstream f(iyi_yol, std::ios::binary);
        iyi.assign(std::istreambuf_iterator<char>(f), {});
    }
    // The archive has one member, so the first central header is its own. The end record is
    // searched from the back, since it closes the file.
    const std::size_t merkez = iyi.find("PK\x01\x02"), son = iyi.rfind("PK\x05\x06");
    ASSERT_NE(merkez, std::string::npos);
    ASSERT_NE(son, std::string::npos);
    // A local header is 30 bytes and then the name, here 20 bytes, so without an extra field the
    // packed data starts at 50.
    const std::size_t veri_basi = 30 + std::string("Shapes2D/content.xml").size();
    // Writes d at konum, lowest byte first: 0x00012345 becomes 45 23 01 00. The archive is taken
    // by value, so iyi stays whole for the next case and calls can be nested to change several
    // fields.
    const auto yaz32 = [](std::string b, std::size_t konum, std::uint32_t d) {
        for (int i = 0; i < 4; ++i) b[konum + i] = static_cast<char>((d >> (8 * i)) & 0xFF);
        return b;
    };
    // The write at son + 8 covers two 16-bit entry counts at once. The cut compressed size goes
    // into both the central header (merkez + 20) and the local one (18), so the two agree and only
    // the data can contradict them.
    const std::vector<std::pair<const char*, std::string>> durumlar = {
        {"central directory size 4 GB", yaz32(iyi, son + 12, 0xFFFFFFFFu)},
        {"central directory offset 4 GB", yaz32(iyi, son + 16, 0xFFFFFFFFu)},
        {"central directory offset random", yaz32(iyi, son + 16, 0x00012345u)},
        {"entry counts zip64 marker", yaz32(iyi, son + 8, 0xFFFFFFFFu)},
        {"zip64 markers everywhere", yaz32(yaz32(yaz32(iyi, son + 8, 0xFFFFFFFFu), son + 12, 0xFFFFFFFFu), son + 16, 0xFFFFFFFFu)},
        {"member sizes zip64 marker", yaz32(yaz32(iyi, merkez + 20, 0xFFFFFFFFu), merkez + 24, 0xFFFFFFFFu)},
        {"compressed size cut", yaz32(yaz32(iyi, merkez + 20, 10), 18, 10)},
        {"local header offset 4 GB", yaz32(iyi, merkez + 42, 0xFFFFFFFEu)},
        {"checksum", yaz32(iyi, merkez + 16, 0xDEADBEEFu)},
        {"packed data", [&] {
             std::string b = iyi;
             // XOR with a nonzero value is sure to change each of these 32 bytes. Sizes and
             // checksum stay as they were, so the damage shows only when the member is unpacked.
             for (std::size_t i = veri_basi + 8; i < veri_basi + 40; ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
             return b;
         }()},
    };
    for (const auto& [ad, bayt] : durumlar) {
        SCOPED_TRACE(ad);
        const std::string yol = (klasor / "bozuk.lxds").string();
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before ZipArsiv opens it.
        std::ofstream(yol, std::ios::binary | std::ios::trunc) << bayt;
        std::string m;
        // Opening, reading and parsing share one try, because the cases may fail at different
        // stages. Handlers are tried in order: with DosyaHatasi first, a file error cannot land in
        // the Hata branch and pass as a report of damage.
        try {
            const ZipArsiv z(yol);
            pugi::xml_document belge;
            xml_oku(belge, z.oku("Shapes2D/content.xml", PAKET_XML_AZAMI), "Shapes2D/content.xml");
            ADD_FAILURE() << "read as whole";
            continue;
        } catch (const DosyaHatasi& e) {
            ADD_FAILURE() << "reported as a file error: " << e.what();
            continue;
        } catch (const Hata& e) {
            m = e.what();
        }
        for (const char* ingilizce : {"No such file", "Zip archive", "CRC error", "Zlib error", "Error parsing",
                                      "Not a zip", "inconsistent", "Premature"})
            EXPECT_EQ(m.find(ingilizce), std::string::npos) << m;
        // One of these words is enough, as the wording depends on the stage that found the damage.
        EXPECT_TRUE(m.find("bozuk") != std::string::npos || m.find("tutarsız") != std::string::npos ||
                    m.find("tutmuyor") != std::string::npos || m.find("okunamadı") != std::string::npos)
            << m;
    }
}

TEST_F(ZipTest, BoyutSiniri) {
    const ZipArsiv z(zip("a.zip", {{"uye", std::string(100, 'a')}}));
    EXPECT_EQ(z.oku("uye", 100).size(), 100u);
    EXPECT_THROW(z.oku("uye", 99), ZipHatasi);
    EXPECT_EQ(mesaj([&] { z.oku("uye", 99); }), "Paket bölümü çok büyük: 'uye' (a.zip), en çok 99 bayt okunur.");
    const ZipUyeMetni metin{.acilamadi = "A: ",
                            .okunamadi = "O: ",
                            .buyuk = "büyük",
                            .beyan_buyuk = [](std::uint64_t n) { return "beyan " + std::to_string(n); }};
    // The declared size, 100, is over the cap of 99, so beyan_buyuk is called with 100 and its
    // text is the whole message. With an empty beyan_buyuk, as in the next check, the fixed text
    // buyuk is used instead.
    EXPECT_EQ(mesaj([&] { z.oku(0, 99, metin); }), "beyan 100");
    EXPECT_EQ(mesaj([&] { z.oku(0, 99, {.acilamadi = "", .okunamadi = "", .buyuk = "büyük", .beyan_buyuk = {}}); }), "büyük");
}

TEST_F(ZipTest, YalanBoyut) {
    // A member whose stored size lies: the cap holds for what is unpacked.
    const std::string yol = zip("b.zip", {{"Shapes2D/content.xml", std::string(1 << 20, 'a')}});
    std::string bayt;
    {
        std::ifstream f(yol, std::ios::binary);
        bayt.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Writes 100 (0x64) as four little-endian bytes. The length is passed because the literal
    // holds NULs.
    const auto yama = [&](std::size_t konum) { bayt.replace(konum, 4, std::string("\x64\0\0\0", 4)); };
    ASSERT_EQ(bayt.substr(0, 4), "PK\x03\x04");
    // The unpacked size stands at 22 in the local header and at 24 in the central one. Both are
    // changed, so the headers agree with each other while the member really unpacks to 1048576
    // bytes.
    yama(22);
    const auto merkez = bayt.find("PK\x01\x02");
    ASSERT_NE(merkez, std::string::npos);
    yama(merkez + 24);
    std::ofstream(yol, std::ios::binary | std::ios::trunc) << bayt;
    const ZipArsiv z(yol);
    // The declared 100 is within 1000, so this refusal can come only from counting the bytes as
    // they are unpacked. With a cap of 10 the declared size is already too big.
    EXPECT_THROW(z.oku("Shapes2D/content.xml", 1000), ZipHatasi);
    EXPECT_THROW(z.oku("Shapes2D/content.xml", 10), ZipHatasi);
    // The text "gerçek" instead of "beyan" shows which of the two checks refused the member.
    EXPECT_EQ(mesaj([&] { z.oku(0, 1000, {.acilamadi = "", .okunamadi = "", .buyuk = "gerçek", .beyan_buyuk = [](std::uint64_t) { return std::string("beyan"); }}); }),
              "gerçek");
}

TEST_F(ZipTest, Xml) {
    pugi::xml_document belge;
    xml_oku(belge, "<?xml version=\"1.0\"?><a b=\"1\"/>", "u.xml");
    EXPECT_STREQ(belge.document_element().attribute("b").value(), "1");

    // rfind with position 0 compares only the start, leaving the parser's reason after the colon
    // open.
    EXPECT_EQ(mesaj([&] { xml_oku(belge, "<a><b></a>", "u.xml"); }).rfind("Paket bölümü 'u.xml' okunamadı: ", 0), 0u);
    EXPECT_EQ(mesaj([&] { xml_yukle(belge, "<a", "Teknik parametre bölümü"); })
                  .rfind("Teknik parametre bölümü okunamadı: ", 0),
              0u);
    // An empty text is an error, not an empty document.
    EXPECT_THROW(xml_yukle(belge, "", "x"), XmlHatasi);
    // pugixml's reason in the user's words.
    EXPECT_EQ(mesaj([&] { xml_oku(belge, "<a b=1/>", "u.xml"); }),
              "Paket bölümü 'u.xml' okunamadı: bozuk öznitelik (bayt 5)");

    // External entities are never loaded.
    xml_oku(belge,
            "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", "u.xml");
    // The word root is expected in that system file, so finding it here would mean the entity had
    // been read from disk.
    EXPECT_EQ(std::string(belge.document_element().child_value()).find("root"), std::string::npos);

    // Tiny elements past the tag cap, well inside the size cap; the cap
    // is for members, not for xml_yukle.
    std::string cok = "<a>";
    // The enclosing <a> comes on top of these, so the total is over the cap by at least one.
    for (std::size_t i = 0; i < PAKET_XML_ETIKET_AZAMI; ++i) cok += "<b/>";
    cok += "</a>";
    EXPECT_THROW(xml_oku(belge, cok, "u.xml"), XmlHatasi);
    EXPECT_NO_THROW(xml_yukle(belge, cok, "x"));
}

}  // namespace
}  // namespace velmorak
