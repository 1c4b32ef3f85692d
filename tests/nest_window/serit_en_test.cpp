// The nesting window with English chosen (its own process: the language is
// fixed once per process): the labels the ribbon picks by language are built
// in English and the search finds them under that label; the hint as shown
// runs no search; a drawing's findings reach the log in English; a copy's
// right-click menu reads English; the parts' names reach the log as typed.
#include "nest_window/calistirma_mantik.h"
#include "nest_window/kaynak.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/serit.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/tuval_mantik.h"
#include "nest_window/yol_uyarisi.h"
#include "nest_window/grup_nedeni.h"
#include "ui/dil_denetim.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"

#include <chrono>
#include <filesystem>
#include <algorithm>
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
        tuval_araclarini_bagla();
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

    // The log names a command found by its Turkish key with its shown label.
    const auto dizi = std::find_if(n->_komutlar.begin(), n->_komutlar.end(),
                                   [](const NestPenceresi::KomutKaydi& k) { return k.anahtar == "dizi"; });
    ASSERT_NE(dizi, n->_komutlar.end());
    dizi->komut = [&] { ++vurulan; };
    y->cagir("set", n->komut_ara, tk::Ham{"dizi"});
    n->_komut_calistir();
    EXPECT_EQ(vurulan, 2);
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("  Command: Array\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("dizi"), std::string::npos) << log;
}

// The search finds a command by the words the English screen shows (a
// label, the box's own hint, an alias in English) as well as by its Turkish
// key, each at the record's place in the registry.
TEST_F(SeritEnTest, SearchFindsTheShownWords) {
    std::string vurulan;
    for (NestPenceresi::KomutKaydi& k : n->_komutlar) k.komut = [&vurulan, a = k.anahtar] { vurulan = a; };
    const struct {
        const char* yazilan;
        const char* anahtar;
    } durumlar[] = {
        {"micro-joint", "mikro bağ."},
        {"Array", "dizi"},
        {"Auto nest", "otomatik yuva"},
        {"Measure", "ölçüm"},
        {"skeleton", "i\u0307skelet"},
        {"price summary", "fiyat özeti"},
        {"dizi", "dizi"},
        {"iskelet", "iskelet"},
    };
    for (const auto& d : durumlar) {
        vurulan.clear();
        y->cagir("set", n->komut_ara, tk::Ham{d.yazilan});
        n->_komut_calistir();
        EXPECT_EQ(vurulan, d.anahtar) << d.yazilan;
    }
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("  Command: Micro-jt.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("  Command: price summary\n"), std::string::npos) << log;
    EXPECT_EQ(y->cagir(n->log_sistem, "get", "1.0", "end").metin().find("not found"), std::string::npos);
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

// The log's texts are translated, the parts' names in them are not, also
// when a name is one of our rows or begins with a word of one ("Kaydet",
// "Deneme {0}").
TEST_F(SeritEnTest, PartNamesReachTheLogAsTyped) {
    ASSERT_GE(n->is_->parcalar.size(), 2u);
    n->is_->parcalar[0]->ad = "Deneme Lazer";
    n->is_->parcalar[1]->ad = "Kaydet";
    ASSERT_EQ(t("Kaydet"), "Save");
    for (const char* tur : {"0", "1"}) komut_calistir(*n, "_yapisik_baslat", {tur});
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("Deneme Lazer ("), std::string::npos) << log;
    EXPECT_NE(log.find("Kaydet ("), std::string::npos) << log;
    EXPECT_EQ(log.find("Attempt"), std::string::npos) << log;
    EXPECT_EQ(log.find("Save ("), std::string::npos) << log;
    // What a run and a filled panel report.
    EXPECT_EQ(t("Geçerli panel dolduruldu: " + eklenen_ozeti(*n->is_, {{0, 2}, {1, 1}})),
              "Current panel filled: Deneme Lazer +2, Kaydet +1");
    EXPECT_EQ(t(yerlesmeyen_listesi(*n->is_, {1, 0, 1})), "Kaydet ×2, Deneme Lazer ×1");
}

// Every entry of a copy's right-click menu reads English ("Ayna (M)" stayed
// Turkish).
TEST_F(SeritEnTest, CutPathWarningReadsWholeAt1024x700) {
    ASSERT_TRUE(dil::ingilizce());
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    ornek::yol_uyarisi_butun_okunur(*y, *n);
    EXPECT_NE(y->cagir(n->durum_sol, "cget", "-text").metin().find("contours vanish under the compensation and are not cut"),
              std::string::npos);
}

TEST_F(SeritEnTest, GroupReasonReachesTheDrawingLogInEnglish) {
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    std::vector<std::string> kutular;
    n->kutular.mesaj = [&](const std::string&, const std::string&, const std::string&, const std::string& m) {
        kutular.push_back(m);
    };
    int kapak = 0;
    while (static_cast<std::size_t>(kapak) < n->is_->parcalar.size() && n->is_->parcalar[kapak]->ad != "Kapak") ++kapak;
    ASSERT_LT(static_cast<std::size_t>(kapak), n->is_->parcalar.size());
    ornek::grup_nedeni_cizim_sekmesinde(*y, *n, kapak, "its copies are cut one by one.");
    EXPECT_TRUE(kutular.empty()) << kutular.front();
}

TEST_F(SeritEnTest, CopyMenuInEnglish) {
    ASSERT_NE(n->tuval_etkilesimi, nullptr);
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    n->tv.aktif = 0;
    n->_tam_gorunum();
    y->pompala();
    const Levha& l = n->is_->levhalar[0];
    const auto q = n->motor->_gercek_kutu(l.parcalar[0]);
    std::optional<Nokta> nokta;
    for (int i = 1; i < 10 && !nokta; ++i)
        for (int j = 1; j < 10 && !nokta; ++j) {
            const Nokta s = n->tv.g.ekran(q[0] + (q[2] - q[0]) * i / 10, q[1] + (q[3] - q[1]) * j / 10);
            if (isabet(*n->is_, &l, n->tv.g, n->tv.kontur, s.x, s.y) == 0) nokta = s;
        }
    ASSERT_TRUE(nokta);
    for (const char* tur : {"<ButtonPress-3>", "<ButtonRelease-3>"})
        y->cagir("event", "generate", n->tuval, tur, "-x", std::lround(nokta->x), "-y", std::lround(nokta->y), "-warp", 0);
    y->pompala();
    const std::string m = n->tuval_etkilesimi->menu();
    ASSERT_FALSE(m.empty());
    const long long son = y->cagir(m, "index", "end").tam();
    EXPECT_GT(son, 5);
    for (long long i = 0; i <= son; ++i) {
        if (y->cagir(m, "type", i).metin() != "command") continue;
        const std::string etiket = y->cagir(m, "entrycget", i, "-label").metin();
        EXPECT_FALSE(dil::turkce_kaldi(etiket)) << etiket;
    }
    y->cagir(m, "unpost");
    const std::string g = y->cagir("grab", "current").metin();
    if (!g.empty()) y->cagir("grab", "release", g);
}

}  // namespace
