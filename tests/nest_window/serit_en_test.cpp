// The nesting window with English chosen (its own process: the language is
// fixed once per process): the labels the ribbon picks by language are built
// in English and the search finds them under that label; the hint as shown
// runs no search; a drawing's findings reach the log in English.
#include "nest_window/kaynak.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/serit.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include "tk/tk_test_ortak.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class SeritEnTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        dil::kur("en");
        seridi_bagla();
        n = std::make_unique<NestPenceresi>(*y, ".", nullptr, ornek::iki_levhali());
        s = nest_seridi(*n);
        ASSERT_TRUE(s);
    }
    void TearDown() override {
        n.reset();
        TkTest::TearDown();
        dil::detail::sifirla();  // the next test installs the English table again
    }
    std::unique_ptr<NestPenceresi> n;
    NestSeridi* s = nullptr;
};

TEST_F(SeritEnTest, LabelsChosenByLanguage) {
    ASSERT_TRUE(dil::ingilizce());
    dialogs::SeritDugme* giris = s->dugme("Lead-in");
    ASSERT_TRUE(giris);
    EXPECT_EQ(y->cagir(giris->etiket, "cget", "-text").metin(), "Lead-in");
    EXPECT_EQ(n->_komutlar[2].anahtar, "lead-in");
    const std::string yardim = s->menuler.at("Yardım");
    EXPECT_EQ(y->cagir(yardim, "entrycget", 2, "-label").metin(), "Check for updates…");

    int vurulan = 0;
    n->_komutlar[2].komut = [&] { ++vurulan; };
    const std::string ipucu = y->cagir("set", n->komut_ara).metin();
    EXPECT_EQ(ipucu, t(ARAMA_IPUCU));
    n->_komut_calistir();  // the hint as shown: nothing
    EXPECT_EQ(vurulan, 0);
    y->cagir("set", n->komut_ara, tk::Ham{" LEAD "});
    n->_komut_calistir();
    EXPECT_EQ(vurulan, 1);
}

// A finding holding a dash (the duplicate line's "… — biri silindi") was
// logged after the file name as one text, which the language layer splits at
// the dash and then no longer knows: the line stayed Turkish.
TEST_F(SeritEnTest, DrawingFindingsLoggedInEnglish) {
    const fs::path k = fs::temp_directory_path() / ("serit_en_" + std::to_string(::getpid()));
    fs::create_directories(k);
    const fs::path dxf = k / "kare.dxf";
    {
        std::ofstream o(dxf);
        o << "0\nSECTION\n2\nENTITIES\n";
        const double c[][4] = {{0, 0, 10, 0}, {10, 0, 10, 10}, {10, 10, 0, 10}, {0, 10, 0, 0}, {10, 0, 0, 0}};
        for (const auto& l : c)
            o << "0\nLINE\n8\n0\n10\n" << l[0] << "\n20\n" << l[1] << "\n11\n" << l[2] << "\n21\n" << l[3] << "\n";
        o << "0\nENDSEC\n0\nEOF\n";
    }
    _dxf_ekle(*n, {dxf.string()}, false);
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    fs::remove_all(k);
    EXPECT_NE(log.find("kare.dxf: Two identical lines on top of each other — one deleted"), std::string::npos) << log;
    EXPECT_EQ(log.find("biri silindi"), std::string::npos) << log;
}

}  // namespace
