// The sheet editing tools and the part sources in a real window under Xvfb:
// two sample drawings through the whole road (the review window answered by
// events) and one undo step; a batch CSV with a header, a decimal comma and a
// missing file; the quantity table after a deletion; align and push; cut
// order moves, links and groups; a micro-joint clicked onto a hole of a
// turned, mirrored copy; a refused cooling point that leaves no undo step;
// common-edge arrays, remnant removal and skeleton lines called directly.
#include "ortak/kutu_kaydi.h"
#include "nest_window/duzenle.h"
#include "nest_window/kaynak.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/paneller.h"
#include "nest_window/yuva_komutlari.h"
#include "nest_window/tuval_etkilesim.h"

#include "cam/kesim_plani.h"
#include "cam/makine_ciktisi.h"
#include "import/lxds_oku.h"
#include "import/pencere/inceleme_penceresi.h"
#include "ortak/kucuk_ekran.h"
#include "parts/dxf_fikstur.h"
#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct TestKabugu : Kabuk {
    Json a = Json::object();
    Json* ayarlar() override { return &a; }
    void ayarlari_yaz() override {}
    void son_dosya_ekle(const std::string&) override {}
};

// A 1000 × 500 sheet (margin 10) with plates of 100 × 50 in a row, and a
// part with a hole.
Is ornek(int adet = 3) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
    is_.parca_ekle({geometriden_parca("Plaka", "", ornek::dikdortgen(0, 0, 100, 50), {}),
                    geometriden_parca("Delikli", "", ornek::dikdortgen(0, 0, 120, 80), {ornek::dikdortgen(20, 20, 60, 50)}),
                    geometriden_parca("Üçüncü", "", ornek::dikdortgen(0, 0, 40, 40), {})});
    Levha l(0, 1000.0, 500.0);
    for (int i = 0; i < adet; ++i) l.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0 + 200.0 * i, 100.0 + 100.0 * i});
    is_.levhalar.push_back(l);
    is_.ayarlar["parca_araligi"] = 5.0;
    is_.ayarlar["kenar_payi"] = 10.0;
    is_.ayarlar["yapisma"] = false;
    is_.ayarlar["yapisma_mesafesi"] = 30.0;
    is_.degisti = false;
    return is_;
}

class DuzenleTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        tuval_araclarini_bagla();
        Kutular k = tk_kutulari(*y);
        k.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik, const std::string& m) { velmorak::test::kutuya_gelen({baslik, m});
            mesajlar.push_back(tur + "|" + baslik + "|" + m);
        };
        k.evet_hayir_iptal = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return cevap;
        };
        k.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return cevap.value_or(false);
        };
        n = std::make_unique<NestPenceresi>(*y, ".", std::make_unique<TestKabugu>(), ornek(), k);
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
        ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        n->yapisma_var.ata(false);
        n->tv.aktif = 0;
        n->_tam_gorunum();
        y->pompala();
    }
    void TearDown() override {
        n.reset();
        kaynak_kancalari() = {};
        duzenleme_diyaloglari() = {};
        nest_kancalari().orta_araclar = nullptr;
        TkTest::TearDown();
    }
    Levha& l() { return n->is_->levhalar[0]; }
    std::array<double, 4> kutu(int i) { return n->tv.kontur.al(*n->is_, l().parcalar[static_cast<std::size_t>(i)]).kutu; }
    void tikla(const std::string& w, Nokta p) {
        const int x = static_cast<int>(std::lround(p.x)), yy = static_cast<int>(std::lround(p.y));
        y->cagir("event", "generate", w, "<Enter>", "-x", x, "-y", yy);
        // Each click a second after the last, so two clicks never make a double click.
        saat += 1000;
        for (const char* t : {"<ButtonPress-1>", "<ButtonRelease-1>"})
            y->cagir("event", "generate", w, t, "-x", x, "-y", yy, "-warp", 0, "-time", saat);
        y->pompala();
    }
    // Answers the review window by a click on "Hepsini içeri al" once it shows.
    void incelemeyi_onayla() {
        kaynak_kancalari().inceleme_acildi = [this](inceleme::OnTanimlama& ot) {
            ++inceleme_sayisi;
            const std::string d = ot.b_al.substr(0, ot.b_al.size() - 1) + "1";
            zaman = y->sonra(50, [this, d] { bas_bekle(d, 200); });
        };
    }
    void bas_bekle(const std::string& d, int kalan) {
        if (y->var_mi(d) && y->cagir("winfo", "viewable", d).tam() == 1) {
            const int w = y->cagir("winfo", "width", d).tam(), h = y->cagir("winfo", "height", d).tam();
            tikla(d, {w / 2.0, h / 2.0});
            return;
        }
        if (kalan > 0) zaman = y->sonra(25, [this, d, kalan] { bas_bekle(d, kalan - 1); });
    }
    std::unique_ptr<NestPenceresi> n;
    std::vector<std::string> mesajlar;
    std::optional<bool> cevap = true;
    int inceleme_sayisi = 0;
    long saat = 100000;
    tk::Zamanlayici zaman;
};

fs::path ornek_cizim(const std::string& ad) { return test::dxf_ornegi(ad); }

}  // namespace

TEST_F(DuzenleTest, TwoDrawingsThroughTheReviewWindowInOneUndoStep) {
    incelemeyi_onayla();
    const std::size_t once = n->is_->parcalar.size();
    const std::size_t geri = n->is_->_geri.size();
    const std::vector<std::string> yollar = {ornek_cizim("cq__gear.dxf").string(), ornek_cizim("dxp__polylines.dxf").string()};
    _dxf_ekle(*n, yollar);
    EXPECT_EQ(inceleme_sayisi, 1);
    ASSERT_GT(n->is_->parcalar.size(), once) << (mesajlar.empty() ? "" : mesajlar.front());
    std::set<std::string> dosyalar;
    for (std::size_t i = once; i < n->is_->parcalar.size(); ++i) {
        const Parca& p = *n->is_->parcalar[i];
        dosyalar.insert(p.dosya);
        ASSERT_TRUE(p.ck.has_value());
        EXPECT_TRUE((*p.ck)["ayar"].is_object());
        EXPECT_TRUE((*p.ck)["kes"].is_array());
    }
    EXPECT_EQ(dosyalar, std::set<std::string>(yollar.begin(), yollar.end()));
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->parcalar.size(), once);
}

// The drawing road keeps a place in the shared settings across the review,
// never a reference: keys added while the review waits (a new settings
// folder gains "telefon", the price tool's keys, ...) move the members of
// the root, and "Hepsini içeri al" still writes the nesting settings.
TEST_F(DuzenleTest, ReviewWaitsWhileTheSettingsGainKeys) {
    Json& kok = *n->kabuk->ayarlar();
    kok["nest"] = Json{{"on_tanim_atla", true}};
    kaynak_kancalari().inceleme_acildi = [this, &kok](inceleme::OnTanimlama& ot) {
        ++inceleme_sayisi;
        const std::string d = ot.b_al.substr(0, ot.b_al.size() - 1) + "1";
        zaman = y->sonra(50, [this, d, &kok] {
            for (int i = 0; i < 64; ++i) kok["yeni_" + std::to_string(kok.size())] = i;
            bas_bekle(d, 200);
        });
    };
    const std::size_t once = n->is_->parcalar.size();
    _dxf_ekle(*n, {ornek_cizim("cq__gear.dxf").string()});
    EXPECT_EQ(inceleme_sayisi, 1);
    EXPECT_GT(n->is_->parcalar.size(), once) << (mesajlar.empty() ? "" : mesajlar.front());
    EXPECT_EQ(kok["nest"]["on_tanim_atla"], false);
    EXPECT_EQ(kok.size(), 1u + 64u);
}

// Every warning of a drawing writes its line to the drawing log, the file
// name, ": " and the message: a plate of 3 holes each closed over a gap
// three lines, of 600 such holes 600 lines, written between the window's
// events, and a line logged after them after them.
TEST_F(DuzenleTest, HerUyariCizimGunlugundeSatirinda) {
    fikstur::GeciciKlasor k;
    for (const int delik : {3, 600}) {
        SCOPED_TRACE(delik);
        // The plate, and its holes as squares of lines each open 0.1 mm at
        // one corner.
        std::vector<fikstur::Gruplar> v{fikstur::dikdortgen(0, 0, 30 * 30 + 10, 20 * 30 + 10)};
        for (int i = 0; i < delik; ++i) {
            const double x = 10 + 30 * (i % 30), yy = 10 + 30 * (i / 30);
            v.push_back(fikstur::cizgi(x, yy, x + 20, yy));
            v.push_back(fikstur::cizgi(x + 20, yy, x + 20, yy + 20));
            v.push_back(fikstur::cizgi(x + 20, yy + 20, x, yy + 20));
            v.push_back(fikstur::cizgi(x, yy + 20, x, yy + 0.1));
        }
        const std::string ad = "delikler_" + std::to_string(delik) + ".dxf";
        std::ofstream(k / ad) << fikstur::dxf_metni(v);
        y->cagir(n->log_cizim, "configure", "-state", "normal");
        y->cagir(n->log_cizim, "delete", "1.0", "end");
        _dxf_ekle(*n, {(k / ad).string()}, false);
        n->log("#####");  // a line of the window logged after the import
        ASSERT_TRUE(y->bekle([&] { return !n->log_bekliyor(); }, velmorak::test::BEKLEME));
        const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
        const std::string aranan = ad + ": 0.100 mm açıklık birleştirildi\n";
        std::size_t adet = 0, son = 0;
        for (std::size_t p = log.find(aranan); p != std::string::npos; p = log.find(aranan, p + 1)) {
            ++adet;
            son = p;
        }
        EXPECT_EQ(adet, static_cast<std::size_t>(delik)) << log.substr(0, 2000);
        EXPECT_EQ(log.find("bulgu daha"), std::string::npos);
        const std::size_t eklendi = log.find(" parça eklendi (1 dosya).");
        EXPECT_NE(eklendi, std::string::npos);
        EXPECT_LT(son, eklendi);
        EXPECT_LT(eklendi, log.find("#####"));
    }
}

// Many lines at once are written in pieces, with the window's events
// between them, in their order; a line logged meanwhile comes after them.
TEST_F(DuzenleTest, CokSatirParcaParcaYazilir) {
    std::vector<std::pair<std::string, std::string>> satirlar;
    for (int i = 0; i < 3000; ++i) satirlar.emplace_back("x.dxf: ", "w" + std::to_string(i));
    y->cagir(n->log_cizim, "configure", "-state", "normal");
    y->cagir(n->log_cizim, "delete", "1.0", "end");
    bool arada = false;
    tk::Zamanlayici z = y->sonra(0, [&] { arada = n->log_bekliyor(); });
    n->log_satirlari(satirlar);
    n->log("x.dxf: end");
    EXPECT_TRUE(n->log_bekliyor());
    ASSERT_TRUE(y->bekle([&] { return !n->log_bekliyor(); }, velmorak::test::BEKLEME));
    EXPECT_TRUE(arada) << "no event ran between the pieces";
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    std::size_t p = 0;
    for (int i = 0; i < 3000; ++i) {
        p = log.find("  x.dxf: w" + std::to_string(i) + "\n", p);
        ASSERT_NE(p, std::string::npos) << i;
    }
    EXPECT_LT(p, log.find("x.dxf: end"));
}

// A job whose copy was nudged beside its sheet and whose thickness was
// left empty saves, and opens with the two told in one box.
TEST_F(DuzenleTest, OpenedJobTellsWhatTheWindowLeftInIt) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_uyari_" + std::to_string(::getpid()));
    fs::create_directories(k);
    l().parcalar[0].x = l().genislik + 200.0;
    n->is_->malzeme["kalinlik"] = 0.0;
    const std::string yol = (k / "is.nest").string();
    ASSERT_NO_THROW(n->is_->kaydet(yol));
    mesajlar.clear();
    n->_proje_ac(yol);
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar[0].rfind("uyari|Projede dikkat edilecekler|Malzeme kalınlığı 0.0 mm: kesim değerleri için "
                                "malzeme ayarında kalınlığı girin.\nLevha 1: 1 yerleşim levhanın dışında (ilki 1.); "
                                "kesmeden önce levhaya alın.",
                                0),
              0u)
        << mesajlar[0];
    EXPECT_EQ(n->is_->levhalar[0].parcalar[0].x, n->is_->levhalar[0].genislik + 200.0);
    std::error_code hk;
    fs::remove_all(k, hk);
}

// A list's quantities as numbers: "2,0", "2,5", "3.9" and "-5" are counts
// (truncated, at least 1) and one log line names each row not taken as
// written; a cell that is no number refuses its row by name.
TEST_F(DuzenleTest, BatchCsvWithHeaderRefusedQuantitiesAndMissingFile) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_parti_" + std::to_string(::getpid()));
    fs::create_directories(k);
    fs::copy_file(ornek_cizim("cq__gear.dxf"), k / "dişli.dxf", fs::copy_options::overwrite_existing);
    std::ofstream(k / "liste.csv") << "Dosya;Adet\ndişli;2,0\nyok.dxf;3\ndişli;-5\ndişli;3.9\ndişli;3 adet\ndişli;2\n";
    kaynak_kancalari().liste_sec = [k](NestPenceresi&) { return (k / "liste.csv").string(); };
    incelemeyi_onayla();
    const std::size_t once = n->is_->parcalar.size();
    _parti_ice_aktar(*n);
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[0], "uyari|Dış parti|Bulunamayan dosyalar:\nyok.dxf");
    EXPECT_EQ(mesajlar[1],
              "uyari|Dış parti|Adedi kabul edilmeyen satırlar eklenmedi. Adet bir sayı olmalı (küsuratı atılır; en az 1, "
              "en çok 100000); adet hücresi boş olan satır 1 adet sayılır.\nsatır 6: dişli.dxf — 3 adet");
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("Parça listesinde adedi yazıldığı gibi alınmayan satırlar: satır 2: dişli.dxf — 2,0 → 2; "
                       "satır 4: dişli.dxf — -5 → 1; satır 5: dişli.dxf — 3.9 → 3"),
              std::string::npos)
        << log;
    ASSERT_GT(n->is_->parcalar.size(), once);
    for (std::size_t i = once; i < n->is_->parcalar.size(); ++i) {
        EXPECT_EQ(n->is_->parcalar[i]->dosya, (k / "dişli.dxf").string());
        EXPECT_EQ(n->is_->parcalar[i]->adet, 8);
    }
    fs::remove_all(k);
}

// A list saved as Windows-1254 names its encoding in the language shown.
TEST_F(DuzenleTest, BatchListInAnotherEncodingNamedInEnglish) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_parti_1254_" + std::to_string(::getpid()));
    fs::create_directories(k);
    std::ofstream(k / "liste.csv", std::ios::binary) << "\xF6l\xE7\xFC \xFE\xDD\xF0.dxf;2\n";
    kaynak_kancalari().liste_sec = [k](NestPenceresi&) { return (k / "liste.csv").string(); };
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    mesajlar.clear();
    _parti_ice_aktar(*n);
    ASSERT_FALSE(mesajlar.empty());
    const std::string gorunen = t(mesajlar[0]);  // as the box shows it
    EXPECT_NE(gorunen.find("Windows-1254 (Turkish)"), std::string::npos) << gorunen;
    EXPECT_NE(gorunen.find("ölçü şİğ.dxf"), std::string::npos) << gorunen;
    EXPECT_EQ(gorunen.find("Türkçe"), std::string::npos) << gorunen;
    std::error_code hk;
    fs::remove_all(k, hk);
}

TEST_F(DuzenleTest, QuantityTableAfterADeletionChangesOnlyItsOwnParts) {
    auto& p = n->is_->parcalar;
    const std::shared_ptr<Parca> a = p[0], b = p[1], c = p[2];
    a->adet = 1;
    b->adet = 2;
    c->adet = 3;
    komut_calistir(*n, "_adet_tablosu");
    AdetTablosu* t = adet_tablosu(*n);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->girdiler.size(), 3u);
    t->girdiler[0].second.ata("10");
    t->girdiler[1].second.ata("20,9");
    t->girdiler[2].second.ata("abc");
    // The first part type goes while the table is open.
    n->_parcalari_sil({0});
    ASSERT_EQ(p.size(), 2u);
    y->pompala();
    const int w = y->cagir("winfo", "width", t->tamam_dugmesi).tam(), h = y->cagir("winfo", "height", t->tamam_dugmesi).tam();
    tikla(t->tamam_dugmesi, {w / 2.0, h / 2.0});
    ASSERT_TRUE(y->bekle([&] { return adet_tablosu(*n) == nullptr; }, velmorak::test::BEKLEME));
    EXPECT_EQ(b->adet, 20);
    EXPECT_EQ(c->adet, 3);  // unreadable: kept
    EXPECT_EQ(a->adet, 1);  // gone: skipped, never landed on b
}

namespace {

// A job window of is_ on its own interpreter, its messages to the test's
// box, with the quantity table opened.
std::unique_ptr<NestPenceresi> adet_tablolu_pencere(tk::Yorumlayici& y, Is is_) {
    Kutular k = tk_kutulari(y);
    k.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
    };
    auto n = std::make_unique<NestPenceresi>(y, ".", std::make_unique<TestKabugu>(), std::move(is_), k);
    komut_calistir(*n, "_adet_tablosu");
    return n;
}

// 44 part types on a 1366×768 and on a 1024×700 screen: the table fits the
// screen, its rows scroll and "Tamam" stays in sight; Tab keeps the field it
// lands on in sight; Return keeps the typed counts.
TEST(AdetTablosuEkran, TallTableFitsTheScreenAndReturnKeepsTheCounts) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    const std::pair<const std::string*, long long> ekranlar[] = {{&velmorak::test::kucuk_ekran(), 768},
                                                                 {&velmorak::test::dar_ekran(), 700}};
    for (const auto& [ekran, boy] : ekranlar) {
        SCOPED_TRACE(boy);
        if (ekran->empty()) GTEST_SKIP() << "Xvfb yok";
        velmorak::test::EkranDegistir d(*ekran);
        tk::Yorumlayici y;
        tuval_araclarini_bagla();
        Is is_ = ornek();
        std::vector<std::shared_ptr<Parca>> yeni;
        for (int i = 0; i < 41; ++i)
            yeni.push_back(geometriden_parca("P" + std::to_string(i), "", ornek::dikdortgen(0, 0, 10 + i, 10), {}));
        is_.parca_ekle(yeni);
        ASSERT_EQ(is_.parcalar.size(), 44u);
        auto n = adet_tablolu_pencere(y, std::move(is_));
        AdetTablosu* t = adet_tablosu(*n);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "viewable", t->tamam_dugmesi).mantik(); }, velmorak::test::BEKLEME));
        y.cagir("update", "idletasks");
        const long long ekran_boyu = y.cagir("winfo", "screenheight", t->pen).tam();
        ASSERT_EQ(ekran_boyu, boy);
        EXPECT_LE(y.cagir("winfo", "reqheight", t->pen).tam() + tk::BASLIK_PAYI, ekran_boyu);
        EXPECT_LE(y.cagir("winfo", "height", t->pen).tam() + tk::BASLIK_PAYI, ekran_boyu);
        // The button is shown in full inside its window; the rows scroll.
        const long long pen_boyu = y.cagir("winfo", "height", t->pen).tam();
        const long long dugme_alti = y.cagir("winfo", "rooty", t->tamam_dugmesi).tam() -
                                     y.cagir("winfo", "rooty", t->pen).tam() +
                                     y.cagir("winfo", "height", t->tamam_dugmesi).tam();
        EXPECT_LE(dugme_alti, pen_boyu);
        const std::vector<tk::Nesne> gorunen = y.cagir(t->tuval, "yview").liste();
        ASSERT_EQ(gorunen.size(), 2u);
        EXPECT_LT(gorunen[1].ondalik(), 1.0);
        y.cagir(t->tuval, "yview", "moveto", 1.0);
        y.pompala();
        EXPECT_DOUBLE_EQ(y.cagir(t->tuval, "yview").liste()[1].ondalik(), 1.0);
        // Tab from the first count on: every field the keyboard lands on is in
        // sight, the rows scrolling after it, down to the last count.
        {
            y.cagir(t->tuval, "yview", "moveto", 0.0);
            y.pompala();
            const std::string ilk = t->kutular.front()->giris(), son = t->kutular.back()->giris();
            y.cagir("focus", "-force", ilk);
            ASSERT_TRUE(y.bekle([&] { return y.cagir("focus").metin() == ilk; }, velmorak::test::BEKLEME));
            std::set<std::string> gorulen{ilk};
            for (std::size_t k = 0; k < 4 * t->kutular.size() && y.cagir("focus").metin() != son; ++k) {
                y.cagir("event", "generate", y.cagir("focus").metin(), "<Tab>");
                y.cagir("update");
                const std::string f = y.cagir("focus").metin();
                if (f.rfind(t->tuval + ".", 0) != 0) continue;
                const long long ust = y.cagir("winfo", "rooty", f).tam() - y.cagir("winfo", "rooty", t->tuval).tam();
                EXPECT_GE(ust, 0) << f;
                EXPECT_LE(ust + y.cagir("winfo", "height", f).tam(), y.cagir("winfo", "height", t->tuval).tam()) << f;
                gorulen.insert(f);
            }
            EXPECT_EQ(y.cagir("focus").metin(), son);
            for (const auto& kutu : t->kutular) EXPECT_TRUE(gorulen.count(kutu->giris())) << kutu->giris();
        }
        // The last row typed into, then Return in it.
        const std::string son = t->kutular.back()->giris();
        t->girdiler.back().second.ata("");
        t->girdiler.front().second.ata("12");
        y.cagir("focus", "-force", son);
        ASSERT_TRUE(y.bekle([&] { return y.cagir("focus").metin() == son; }, velmorak::test::BEKLEME));
        for (const char* tus : {"7", "4"}) y.cagir("event", "generate", son, "<KeyPress>", "-keysym", tus);
        EXPECT_EQ(t->girdiler.back().second.al(), "74");
        y.cagir("event", "generate", son, "<KeyPress>", "-keysym", "Return");
        ASSERT_TRUE(y.bekle([&] { return adet_tablosu(*n) == nullptr; }, velmorak::test::BEKLEME));
        EXPECT_EQ(n->is_->parcalar.back()->adet, 74);
        EXPECT_EQ(n->is_->parcalar.front()->adet, 12);
        n.reset();
        nest_kancalari().orta_araclar = nullptr;
    }
}

// One part named with 208 characters: its name is cut with "…" (the whole
// name where the pointer rests) and the table stays as wide as the screen
// allows, every count field in reach.
TEST(AdetTablosuEkran, LongNameIsCutAndEveryFieldIsInReach) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    const std::string& ekran = velmorak::test::kucuk_ekran();
    if (ekran.empty()) GTEST_SKIP() << "Xvfb yok";
    velmorak::test::EkranDegistir d(ekran);
    tk::Yorumlayici y;
    tuval_araclarini_bagla();
    Is is_ = ornek();
    std::string uzun;
    while (uzun.size() < 208) uzun += "Flange with a long name ";
    uzun = uzun.substr(0, 208);
    is_.parca_ekle({geometriden_parca(uzun, "", ornek::dikdortgen(0, 0, 10, 10), {})});
    auto n = adet_tablolu_pencere(y, std::move(is_));
    AdetTablosu* t = adet_tablosu(*n);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "viewable", t->tamam_dugmesi).mantik(); }, velmorak::test::BEKLEME));
    y.cagir("update", "idletasks");
    const long long genislik = y.cagir("winfo", "screenwidth", t->pen).tam();
    ASSERT_EQ(genislik, 1366);
    EXPECT_LE(y.cagir("winfo", "reqwidth", t->pen).tam(), genislik / 2);
    for (const auto& kutu : t->kutular) {
        const long long x = y.cagir("winfo", "rootx", kutu->yol()).tam();
        EXPECT_GE(x, 0);
        EXPECT_LE(x + y.cagir("winfo", "width", kutu->yol()).tam(), genislik);
        EXPECT_LT(x - y.cagir("winfo", "rootx", t->pen).tam(), genislik / 2);
    }
    const std::string etiket = t->tuval + ".ic.e" + std::to_string(t->kutular.size() - 1);
    const std::string gorunen = y.cagir(etiket, "cget", "-text").metin();
    EXPECT_TRUE(gorunen.ends_with("…")) << gorunen;
    EXPECT_EQ(uzun.rfind(gorunen.substr(0, gorunen.size() - std::string("…").size()), 0), 0u);
    // the short names stay whole and have no hover help
    EXPECT_EQ(y.cagir(t->tuval + ".ic.e0", "cget", "-text").metin(), n->is_->parcalar.front()->ad);
    ASSERT_EQ(t->ipuclari.size(), 1u);
    t->ipuclari[0]->_bekle(10, 10);
    t->ipuclari[0]->_goster();
    ASSERT_TRUE(t->ipuclari[0]->pencere());
    EXPECT_EQ(y.cagir(*t->ipuclari[0]->pencere() + ".l", "cget", "-text").metin(), uzun);
    t->ipuclari[0]->_gizle();
    n.reset();
    nest_kancalari().orta_araclar = nullptr;
}

}  // namespace

TEST_F(DuzenleTest, AlignAndPushMoveCopiesWithoutOverlap) {
    n->tv.secili = {0, 1, 2};
    komut_calistir(*n, "_hizala", {"sol"});
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(kutu(i)[0], 100.0, 1e-9);
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    n->tv.secili = {0};
    komut_calistir(*n, "_kenara_yasla", {"sag"});
    EXPECT_NEAR(kutu(0)[2], 990.0, 1e-9);
    n->tv.secili = {2};
    komut_calistir(*n, "_kenara_yasla", {"alt"});
    EXPECT_NEAR(kutu(2)[1], 10.0, 1e-9);
    EXPECT_NEAR(kutu(2)[0], 100.0, 1e-9);
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    // One undo per command.
    EXPECT_TRUE(n->_geri_al());
    EXPECT_NEAR(kutu(2)[1], 300.0, 1e-9);
    // An empty selection changes nothing and takes no undo step.
    const std::size_t geri = n->is_->_geri.size();
    n->tv.secili.clear();
    komut_calistir(*n, "_kenara_yasla", {"sol"});
    EXPECT_EQ(n->is_->_geri.size(), geri);
}

TEST_F(DuzenleTest, CutOrderMovesLinksAndGroupsChangeThePlan) {
    Levha& s = l();
    s.parcalar.clear();
    for (int i = 0; i < 5; ++i) s.parcalar.push_back(Yerlesim{0, 0.0, false, 20.0 + 150.0 * i, 20.0});
    n->_degisiklik();
    const std::vector<int> taban = parca_sirasi(*n->is_, s);
    n->tv.secili = {taban[1], taban[3]};
    komut_calistir(*n, "_sira_kaydir", {"ilk"});
    const std::vector<int> beklenen = sira_kaydir(taban, {taban[1], taban[3]}, "ilk");
    EXPECT_EQ(s.elle_sira, beklenen);
    EXPECT_EQ(n->is_->ayarlar["sira_yontemi"], "Elle");
    EXPECT_EQ(parca_sirasi(*n->is_, s), beklenen);
    // Link: the last copy right after the first one of the order.
    komut_calistir(*n, "_sira_bagla", {std::to_string(beklenen[0]), std::to_string(beklenen[4])});
    const std::vector<int> bagli = parca_sirasi(*n->is_, s);
    EXPECT_EQ(bagli[0], beklenen[0]);
    EXPECT_EQ(bagli[1], beklenen[4]);
    // A group from right to left gathers its members at the first one's place.
    n->tv.secili = {0, 4};
    komut_calistir(*n, "_sira_grubu", {"Sağdan sola"});
    ASSERT_EQ(s.sira_gruplari.size(), 1u);
    const std::vector<int> gruplu = parca_sirasi(*n->is_, s);
    const auto i4 = std::find(gruplu.begin(), gruplu.end(), 4) - gruplu.begin();
    ASSERT_LT(i4 + 1, static_cast<long>(gruplu.size()));
    EXPECT_EQ(gruplu[static_cast<std::size_t>(i4 + 1)], 0);
    // Quick sequencing drops the manual order and the method choice follows.
    komut_calistir(*n, "_otomatik_sirala");
    EXPECT_FALSE(s.elle_sira.has_value());
    EXPECT_EQ(n->sira_var.al(), "En yakın");
}

TEST_F(DuzenleTest, MicroJointClickLandsOnTheHoleOfATurnedMirroredCopy) {
    Levha& s = l();
    s.parcalar = {Yerlesim{1, 90.0, true, 400.0, 100.0}};
    n->tv.secili.clear();
    n->_degisiklik();
    komut_calistir(*n, "_mod_degistir", {"mikro"});
    // A point on the hole's right edge, in the part's own frame, and on the screen.
    const Nokta yerel{60.0, 35.0};
    const Nokta levhada = donustur({yerel}, 90.0, 400.0, 100.0, true).front();
    const Nokta ekran = n->tv.g.ekran(levhada.x, levhada.y);
    const std::size_t geri = n->is_->_geri.size();
    tikla(n->tuval, {ekran.x + 2.0, ekran.y});
    const Parca& p = *n->is_->parcalar[1];
    ASSERT_TRUE(p.elle_mikro && p.elle_mikro->size() == 1u);
    const Json& m = (*p.elle_mikro)[0];
    EXPECT_EQ(m[0].get<int>(), 1);
    EXPECT_NEAR(m[1].get<double>(), yerel.x, 1e-6);
    EXPECT_NEAR(m[2].get<double>(), yerel.y, 1.0 / n->tv.g.olcek * 3);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    // Drawn as one orange square at the place the click found.
    KayitYuzeyi yuzey(1200, 800);
    teknikleri_ciz(*n->is_, s, n->tv.g, n->tv.kontur, true, yuzey);
    EXPECT_EQ(std::count_if(yuzey.ogeler.begin(), yuzey.ogeler.end(),
                            [](const nest::Oge& o) { return o.dolgu == std::optional<std::string>("#F97316"); }),
              1);
    // A cooling point on the hole is refused before any undo step.
    komut_calistir(*n, "_mod_degistir", {"sogutma"});
    tikla(n->tuval, {ekran.x + 2.0, ekran.y});
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(n->is_->_ileri.empty());
    EXPECT_FALSE(p.elle_sogutma && !p.elle_sogutma->empty());
    // Bulk deletion of the manual micro-joints.
    komut_calistir(*n, "_teknik_toplu_sil", {"mikro_elle"});
    EXPECT_TRUE(p.elle_mikro->empty());
    komut_calistir(*n, "_mod_degistir", {"sec"});
}

TEST_F(DuzenleTest, CommonEdgeArrayRemnantAndSkeletonCalledDirectly) {
    Levha& s = l();
    s.parcalar = {Yerlesim{0, 0.0, false, 10.0, 10.0}};
    n->tv.secili = {0};
    n->_degisiklik();
    Json cevap_dizi{{"satir", 2}, {"sutun", 2}, {"ara_x", 5.0}, {"ara_y", 5.0}, {"doldur", false}};
    duzenleme_diyaloglari().dizi = [&](NestPenceresi&, bool ortak, double) {
        EXPECT_TRUE(ortak);
        return std::optional<Json>(cevap_dizi);
    };
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_dizi", {"1"});
    ASSERT_EQ(s.parcalar.size(), 4u);
    ASSERT_EQ(s.ortak_gruplar.size(), 1u);
    EXPECT_EQ(grup_indeksleri(s.ortak_gruplar[0]).size(), 4u);
    EXPECT_NEAR(s.parcalar[1].x, 110.0, 1e-9);  // gaps ignored: edge to edge
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    // A second array from a grouped copy is refused.
    n->tv.secili = {0};
    komut_calistir(*n, "_dizi", {"1"});
    EXPECT_EQ(mesajlar.back(), "bilgi|Ortak kenar|Bu parça zaten bir ortak kenar grubunda.");
    // An incomplete grid adds nothing and leaves no undo step.
    s.parcalar.push_back(Yerlesim{2, 0.0, false, 700.0, 10.0});
    n->tv.secili = {4};
    n->_degisiklik();
    cevap_dizi["sutun"] = 9;
    komut_calistir(*n, "_dizi", {"1"});
    EXPECT_EQ(s.parcalar.size(), 5u);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);

    // Quick remnant, then its removal.
    komut_calistir(*n, "_artik_malzeme", {"Dikey"});
    EXPECT_FALSE(s.artik_cizgiler.empty());
    komut_calistir(*n, "_artik_kaldir");
    EXPECT_TRUE(s.artik_cizgiler.empty());
    // Skeleton lines through the form (spacing below 20 is used as 20, stored as typed).
    duzenleme_diyaloglari().iskelet = [](NestPenceresi&, const Json&) {
        return std::optional<Json>(Json{{"iskelet_yon", "Dikey"}, {"iskelet_aralik", 100.0}, {"iskelet_mesafe", 2.0},
                                        {"iskelet_min", 20.0}});
    };
    komut_calistir(*n, "_iskelet");
    EXPECT_FALSE(s.iskelet.empty());
    EXPECT_EQ(n->is_->ayarlar["iskelet_aralik"], 100.0);
    komut_calistir(*n, "_iskelet_sil");
    EXPECT_TRUE(s.iskelet.empty());
    // Labels: all, then removal of the selected ones.
    komut_calistir(*n, "_etiket_ekle", {"tum"});
    EXPECT_EQ(s.etiketler.size(), 5u);
    n->tv.secili = {1};
    komut_calistir(*n, "_etiket_ekle", {"kaldir"});
    EXPECT_EQ(s.etiketler, (std::set<int>{0, 2, 3, 4}));
    // Like parts and emptying.
    n->tv.secili = {0};
    komut_calistir(*n, "_ayni_parcalari_sec");
    EXPECT_EQ(n->tv.secili, (std::set<int>{0, 1, 2, 3}));
    komut_calistir(*n, "_levhayi_bosalt");
    EXPECT_TRUE(s.parcalar.empty());
    EXPECT_TRUE(s.etiketler.empty() && s.ortak_gruplar.empty());
}

TEST_F(DuzenleTest, StartPanelCoversAnEmptyListAndGoesWithTheFirstPart) {
    n.reset();
    panelleri_bagla();
    Is bos;
    n = std::make_unique<NestPenceresi>(*y, ".", std::make_unique<TestKabugu>(), std::move(bos), tk_kutulari(*y));
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    SolPanel* sol = sol_paneli(*n);
    ASSERT_NE(sol, nullptr);
    const std::string p = sol->liste + "_baslangic";
    ASSERT_TRUE(y->var_mi(p));
    EXPECT_EQ(y->cagir("place", "info", p).metin().empty(), false);
    EXPECT_EQ(y->cagir("winfo", "children", p).liste().size(), 9u);  // heading and eight rows
    EXPECT_EQ(y->cagir(p + ".r2.t", "cget", "-cursor").metin(), "arrow");
    EXPECT_EQ(y->cagir(p + ".r4.t", "cget", "-text").metin(), "Dış parti içe aktarma (Excel / CSV)");
    parcalari_ekle(*n, {geometriden_parca("Yeni", "", ornek::dikdortgen(0, 0, 10, 10), {})}, "standart parça eklendi");
    EXPECT_TRUE(y->cagir("place", "info", p).metin().empty());
    EXPECT_EQ(n->is_->parcalar.size(), 1u);
    EXPECT_TRUE(n->_geri_al());
    EXPECT_TRUE(n->is_->parcalar.empty());
    EXPECT_FALSE(y->cagir("place", "info", p).metin().empty());
}

TEST_F(DuzenleTest, SavingPartTypesAsDxfCleansNamesAndAsksBeforeReplacing) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_dxf_" + std::to_string(::getpid()));
    fs::create_directories(k);
    n->is_->parcalar[0]->ad = "Flanş 200/3";
    const fs::path hedef = k / "Flanş 200_3.dxf";
    std::ofstream(hedef) << "eski";
    klasor_sorusu() = [k](NestPenceresi&, const std::string&) { return k.string(); };
    auto oku = [&] {
        std::ifstream f(hedef);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    cevap = false;
    parca_komutlari().at("_parca_dosyaya")(*n, KomutBaglami{0, {0}, {}});
    EXPECT_EQ(oku(), "eski");
    cevap = true;
    parca_komutlari().at("_parca_dosyaya")(*n, KomutBaglami{0, {0}, {}});
    EXPECT_NE(oku(), "eski");
    EXPECT_EQ(std::distance(fs::directory_iterator(k), fs::directory_iterator()), 1);

    // Three types, the existing file kept: the log counts the two files written.
    std::ofstream(hedef) << "eski";
    cevap = false;
    parca_komutlari().at("_parca_dosyaya")(*n, KomutBaglami{0, {0, 1, 2}, {}});
    EXPECT_EQ(oku(), "eski");
    EXPECT_EQ(std::distance(fs::directory_iterator(k), fs::directory_iterator()), 3);
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("2 parça '" + k.string() + "' klasörüne DXF olarak kaydedildi."), std::string::npos) << log;
    EXPECT_EQ(log.find("3 parça '"), std::string::npos) << log;
    klasor_sorusu() = nullptr;
    fs::remove_all(k);
}

TEST_F(DuzenleTest, PackageMembersAndDwgFilesOnTheRoad) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_paket_" + std::to_string(::getpid()));
    fs::create_directories(k);
    const fs::path paket = k / "sonuc.lxds";
    std::ofstream(paket, std::ios::binary) << paket_olustur(*n->is_, l()).bayt;
    std::ofstream(k / "eski.dwg") << "x";
    lxds_okuyucuyu_kaydet();  // as the program entry does
    incelemeyi_onayla();
    const std::size_t once = n->is_->parcalar.size();
    _dxf_ekle(*n, {(k / "eski.dwg").string(), paket.string()});
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar[0].rfind("uyari|DWG|1 DWG dosyası alınmadı.", 0), 0u) << mesajlar[0];
    // The sheet's three plates come back as one member named after its part, with its count.
    ASSERT_EQ(n->is_->parcalar.size(), once + 1) << y->cagir(n->log_sistem, "get", "1.0", "end").metin();
    EXPECT_EQ(n->is_->parcalar.back()->ad, "Plaka");
    EXPECT_EQ(n->is_->parcalar.back()->adet, 3);
    for (std::size_t i = once; i < n->is_->parcalar.size(); ++i) {
        const Parca& p = *n->is_->parcalar[i];
        EXPECT_EQ(p.dosya.rfind(paket.string() + "#", 0), 0u) << p.dosya;
        EXPECT_EQ(p.duzenlendi, std::optional<bool>(true));
    }
    fs::remove_all(k);
}

// Only damaged packages chosen: the click says why nothing was opened, in the
// box a damaged drawing gets (not only on the hidden System tab).
TEST_F(DuzenleTest, DamagedPackagesGetTheCouldNotOpenBox) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_bozuk_paket_" + std::to_string(::getpid()));
    fs::create_directories(k);
    std::ofstream(k / "bozuk.lxds", std::ios::binary) << "PK\x03\x04 bu bir arşiv değil";
    std::ofstream(k / "bos.lxds", std::ios::binary) << "";
    lxds_okuyucuyu_kaydet();
    const std::size_t once = n->is_->parcalar.size();
    mesajlar.clear();
    _dxf_ekle(*n, {(k / "bozuk.lxds").string(), (k / "bos.lxds").string()});
    EXPECT_EQ(n->is_->parcalar.size(), once);
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("uyari|Dosya açılamadı|bozuk.lxds: ", 0), 0u) << mesajlar[0];
    EXPECT_NE(mesajlar[0].find("\n\nbos.lxds: "), std::string::npos) << mesajlar[0];
    fs::remove_all(k);
}

TEST_F(DuzenleTest, LibrarySaveAndPropertiesOfAPartType) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_kutuphane_" + std::to_string(::getpid()));
    fs::remove_all(k);
    static_cast<TestKabugu*>(n->kabuk.get())->a["parca_kutuphanesi"] = (k / "alt").string();
    n->is_->parcalar[1]->ad = "Flanş 200/3";
    parca_komutlari().at("_kutuphaneye_ekle")(*n, KomutBaglami{1, {}, {}});
    const fs::path dosya = k / "alt" / "Flanş 200_3.dxf";
    ASSERT_TRUE(fs::is_regular_file(dosya));
    const auto boyut = fs::file_size(dosya);
    EXPECT_GT(boyut, 0u);
    // A second save asks first; "no" leaves the file as it was.
    std::ofstream(dosya) << "eski";
    cevap = false;
    parca_komutlari().at("_kutuphaneye_ekle")(*n, KomutBaglami{1, {}, {}});
    EXPECT_EQ(fs::file_size(dosya), 4u);
    cevap = true;
    parca_komutlari().at("_kutuphaneye_ekle")(*n, KomutBaglami{1, {}, {}});
    EXPECT_EQ(fs::file_size(dosya), boyut);
    // A library path that is a file: "Kütüphane"/"Hata" box, no crash.
    static_cast<TestKabugu*>(n->kabuk.get())->a["parca_kutuphanesi"] = dosya.string();
    mesajlar.clear();
    parca_komutlari().at("_kutuphaneye_ekle")(*n, KomutBaglami{1, {}, {}});
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("hata|Hata|", 0), 0u) << mesajlar[0];
    fs::remove_all(k);

    // Properties: an empty name keeps the old one, the rest is taken; one undo step.
    kaynak_kancalari().ozellikler = [](NestPenceresi&, const Parca&) {
        return std::optional<Json>(Json{{"ad", ""}, {"adet", 7}, {"oncelik", 1}, {"donme", "0/180"},
                                        {"ayna_izni", true}, {"ic_yasak", false}});
    };
    const std::size_t geri = n->is_->_geri.size();
    parca_komutlari().at("_parca_ozellik")(*n, KomutBaglami{1, {}, {}});
    const Parca& p = *n->is_->parcalar[1];
    EXPECT_EQ(p.ad, "Flanş 200/3");
    EXPECT_EQ(p.adet, 7);
    EXPECT_EQ(p.oncelik, 1);
    EXPECT_EQ(p.donme, std::optional<std::string>("0/180"));
    EXPECT_EQ(p.ayna_izni, std::optional<bool>(true));
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
}

TEST_F(DuzenleTest, PauseAndDeleteClicksOrderSettingsAndLabelHeight) {
    Levha& s = l();
    const auto merkez = [&](int i) {
        const auto k = kutu(i);
        return n->tv.g.ekran((k[0] + k[2]) / 2, (k[1] + k[3]) / 2);
    };
    // Pause: a click inside a copy toggles it.
    komut_calistir(*n, "_mod_degistir", {"duraklama"});
    tikla(n->tuval, merkez(1));
    EXPECT_EQ(s.duraklama, (std::set<int>{1}));
    tikla(n->tuval, merkez(1));
    EXPECT_TRUE(s.duraklama.empty());
    tikla(n->tuval, merkez(2));
    // Start points on two copies' outer contours, then the delete mode takes the clicked one.
    komut_calistir(*n, "_mod_degistir", {"baslangic"});
    const auto k0 = kutu(0);
    const Nokta sol = n->tv.g.ekran(k0[0], (k0[1] + k0[3]) / 2);
    tikla(n->tuval, sol);
    Parca& p = *n->is_->parcalar[0];
    ASSERT_TRUE(p.elle_baslangic && p.elle_baslangic->contains("0"));
    komut_calistir(*n, "_mod_degistir", {"teknik_sil"});
    tikla(n->tuval, {sol.x + 3, sol.y});
    EXPECT_FALSE(p.elle_baslangic->contains("0"));
    // The log names the point as the ribbon does, not by its stored key.
    EXPECT_NE(y->cagir(n->log_cizim, "get", "1.0", "end")
                  .metin()
                  .find(p.ad + ": elle başlangıç noktası silindi (aynı parçaların hepsinden)."),
              std::string::npos);
    // Nothing near: one log line, no undo step.
    const std::size_t geri = n->is_->_geri.size();
    tikla(n->tuval, n->tv.g.ekran(950, 450));
    EXPECT_EQ(n->is_->_geri.size(), geri);
    // The delete mode takes the pause of the copy under the pointer.
    tikla(n->tuval, merkez(2));
    EXPECT_TRUE(s.duraklama.empty());
    komut_calistir(*n, "_mod_degistir", {"sec"});

    // All manual techniques go, pauses of every sheet too; undo brings the pauses back only.
    s.duraklama = {0};
    p.elle_mikro = Json::array({Json::array({0, 1.0, 0.0})});
    komut_calistir(*n, "_teknik_toplu_sil", {"elle"});
    EXPECT_TRUE(s.duraklama.empty());
    EXPECT_TRUE(p.elle_mikro->empty());
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->levhalar[0].duraklama, (std::set<int>{0}));

    // The start corner leaves manual order; the radio "Elle" without one enters the clicking mode.
    Levha& s2 = l();
    s2.elle_sira = std::vector<int>{2, 1, 0};
    n->is_->ayarlar["sira_yontemi"] = "Elle";
    komut_calistir(*n, "_sira_kose", {"Sağ üst"});
    EXPECT_EQ(n->is_->ayarlar["sira_yontemi"], "En yakın");
    EXPECT_FALSE(s2.elle_sira.has_value());
    EXPECT_EQ(n->is_->ayarlar["sira_kose"], "Sağ üst");
    n->sira_var.ata("Elle");
    komut_calistir(*n, "_sira_degisti");
    EXPECT_EQ(n->tv.mod, "elle_sira");
    komut_calistir(*n, "_mod_degistir", {"sec"});

    // Label height: 0.4 is stored as 1.0, 0 changes nothing.
    double cevap_h = 0.4;
    duzenleme_diyaloglari().etiket = [&](NestPenceresi&, const Json&) {
        return std::optional<Json>(Json{{"etiket_yukseklik", cevap_h}});
    };
    komut_calistir(*n, "_etiket_ayari");
    EXPECT_EQ(n->is_->ayarlar["etiket_yukseklik"], 1.0);
    cevap_h = 0.0;
    komut_calistir(*n, "_etiket_ayari");
    EXPECT_EQ(n->is_->ayarlar["etiket_yukseklik"], 1.0);
}

TEST_F(DuzenleTest, FolderImportTakesTheFolderOwnDrawingsInNameOrder) {
    const fs::path k = fs::temp_directory_path() / ("duzenle_klasor_" + std::to_string(::getpid()));
    fs::remove_all(k);
    fs::create_directories(k / "alt");
    kaynak_kancalari().klasor_sec = [k](NestPenceresi&) { return k.string(); };
    komut_calistir(*n, "_klasor_ekle");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "bilgi|Bilgi|Klasörde DXF yok.");
    fs::copy_file(ornek_cizim("cq__gear.dxf"), k / "b.DXF");
    fs::copy_file(ornek_cizim("dxp__polylines.dxf"), k / "a.dxf");
    fs::copy_file(ornek_cizim("dxp__polylines.dxf"), k / "alt" / "c.dxf");
    std::ofstream(k / "notlar.txt") << "x";
    incelemeyi_onayla();
    const std::size_t once = n->is_->parcalar.size();
    komut_calistir(*n, "_klasor_ekle");
    ASSERT_GT(n->is_->parcalar.size(), once);
    std::vector<std::string> sira;
    for (std::size_t i = once; i < n->is_->parcalar.size(); ++i)
        if (sira.empty() || sira.back() != n->is_->parcalar[i]->dosya) sira.push_back(n->is_->parcalar[i]->dosya);
    EXPECT_EQ(sira, (std::vector<std::string>{(k / "a.dxf").string(), (k / "b.DXF").string()}));
    fs::remove_all(k);
}
