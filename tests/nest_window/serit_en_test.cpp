// The ribbon with English chosen (its own process: the language is fixed
// once per process): the labels the ribbon picks by language are built in
// English and the search finds them under that label; the hint as shown
// runs no search.
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/serit.h"
#include "ui/dil.h"

#include "tk/tk_test_ortak.h"

#include <chrono>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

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

}  // namespace
