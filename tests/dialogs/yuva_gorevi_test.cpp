// The nest task window: the number rules, OK writing the job (each result
// follows its own plate when rows move or go), the refusals, the plate table
// and its cell editor under Xvfb (a size of zero or below keeps the old
// one; the editor's timers go with the window).
#include "ortak/kutu_kaydi.h"
#include "dialogs/yerlesim.h"
#include "core/text.h"
#include "dialogs/oto_teknik.h"
#include "dialogs/otomatik_yuva.h"
#include "dialogs/sayi_kutusu.h"
#include "dialogs/yuva_gorevi.h"

#include "dialogs/yuva_ornek.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace std::chrono_literals;

namespace {

using ornek::uc_plakali;

TEST(YuvaGoreviMantik, Sayilar) {
    EXPECT_EQ(gorev_sayi("2,5 mm"), 2.5);
    EXPECT_EQ(gorev_sayi("0,5"), 0.5);
    EXPECT_FALSE(gorev_sayi("1.000,5"));
    EXPECT_FALSE(gorev_sayi("3 MM"));
    EXPECT_FALSE(gorev_sayi("inf"));
    EXPECT_FALSE(gorev_sayi("-NaN"));
    EXPECT_FALSE(gorev_sayi(""));
    EXPECT_EQ(gorev_yaz(2.0), "2,00");
    EXPECT_EQ(gorev_yaz(10), "10,00");
}

TEST(YuvaGoreviMantik, SatirlarVeVarsayilan) {
    Is bos;
    bos.stoklar.clear();
    const auto s = plaka_satirlari(bos);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].ad, "Standart");
    EXPECT_EQ(s[0].marj, 3.0);
    EXPECT_FALSE(s[0].kaynak);
    Is is_ = uc_plakali();
    is_.ayarlar["kenar_payi"] = 8;
    const auto r = plaka_satirlari(is_);
    EXPECT_EQ(r[0].marj, 8.0);
    EXPECT_EQ(r[1].marj, 5.0);
    EXPECT_EQ(r[2].kaynak, 2);
    EXPECT_EQ(plaka_satir_metni(r[1], 1),
              (std::vector<std::string>{"▣ 2", "✔", "B", "2500", "1250", "5", "4"}));
    EXPECT_EQ(plaka_satir_metni(r[0], 0)[6], "Sonsuz");
}

// A plate name the program gave, stored in Turkish by a job or by the
// nesting defaults saved while Turkish was chosen, reads in English in the
// table; the stored name stays, and a name of the user's is shown as written.
TEST(YuvaGoreviMantik, VerilenPlakaAdiGosterilenDilde) {
    Is is_;
    is_.stoklar = {Stok("Yazım 1", 1500, 3000), Stok("Plaka 2", 1250, 2500), Stok("Artık 1", 500, 400),
                   Stok("Paslanmaz", 1000, 2000), Stok("Plaka 2b", 1000, 2000), rulo_plakasi(1250, 3000, 10),
                   rulo_plakasi(1250.5, 3000, 10), Stok("Rulo 12a", 1000, 2000)};
    dil::kur("en");
    std::vector<std::string> adlar;
    for (const PlakaSatiri& r : plaka_satirlari(is_)) adlar.push_back(plaka_satir_metni(r, 0)[2]);
    dil::detail::sifirla();
    EXPECT_EQ(adlar, (std::vector<std::string>{"Plate 1", "Plate 2", "Remnant 1", "Paslanmaz", "Plaka 2b", "Coil 1250",
                                               "Coil 1250.5", "Rulo 12a"}));
    EXPECT_EQ(is_.stoklar[5].ad, "Rulo 1250");
    EXPECT_EQ(is_.stoklar[0].ad, "Yazım 1");
    EXPECT_EQ(plaka_satir_metni(plaka_satirlari(is_)[0], 0)[2], "Yazım 1");
}

TEST(YuvaGoreviMantik, TamamIsiYazarSonuclarKendiPlakalarindaKalir) {
    Is is_ = uc_plakali();
    std::vector<PlakaSatiri> s = plaka_satirlari(is_);
    // "C" moved to the top, "A" deleted, a new plate at the end.
    std::swap(s[0], s[2]);
    s.erase(s.begin() + 2);
    PlakaSatiri yeni;
    yeni.ad = "Yeni";
    s.push_back(yeni);
    GorevAlanlari a{"  İş 1 ", "", "2,5", "Azot", "0", false, Json::object()};
    EXPECT_EQ(gorev_hatasi(a, s), "");
    const auto kaynak = gorev_uygula(is_, a, s);
    EXPECT_EQ(kaynak, (std::vector<std::optional<int>>{2, 1, std::nullopt}));
    ASSERT_EQ(is_.stoklar.size(), 3u);
    EXPECT_EQ(is_.stoklar[0].ad, "C");
    EXPECT_EQ(is_.levhalar[0].stok_no, 0);  // "A" is gone: the first plate
    EXPECT_EQ(is_.levhalar[1].stok_no, 1);  // "B" stayed second
    EXPECT_EQ(is_.levhalar[2].stok_no, 0);  // "C" moved to the top
    EXPECT_EQ(is_.ad, "İş 1");
    EXPECT_EQ(is_.malzeme["kalinlik"], 2.5);
    EXPECT_EQ(is_.malzeme["gaz"], "azot");
    EXPECT_EQ(is_.ayarlar["parca_araligi"], 0.0);
    EXPECT_EQ(is_.ayarlar["oto_teknik"], false);
    EXPECT_EQ(is_.ayarlar["kerf_ana"], false);
    EXPECT_EQ(is_.stoklar[1].marj, 5.0);
    EXPECT_TRUE(is_.degisti);
}

// A plate deleted from under a result whose copies no other plate holds
// stops OK (in the task window and the automatic nest's plate list); one
// another plate holds goes onto it.
TEST(YuvaGoreviMantik, SilinenPlakaninSonucuTutanPlakayaGider) {
    Is is_ = uc_plakali();
    is_.parca_ekle({geometriden_parca("K", "", {{0, 0}, {2200, 0}, {2200, 1100}, {0, 1100}}, {})});
    is_.levhalar[1].parcalar.push_back(Yerlesim{0, 0.0, false, 10.0, 10.0});  // on "B" 2500 x 1250
    std::vector<PlakaSatiri> s = plaka_satirlari(is_);
    s.erase(s.begin() + 1);  // "B" deleted: "A" 3000 x 1500 holds the copy
    EXPECT_EQ(gorev_levha_hatasi(is_, s), "");
    gorev_uygula(is_, GorevAlanlari{"", "", "2", "", "5", false, Json::object()}, s);
    EXPECT_EQ(is_.levhalar[1].stok_no, 0);
    EXPECT_EQ(is_.levhalar[1].genislik, 3000.0);

    Is j = uc_plakali();
    j.parca_ekle({geometriden_parca("K", "", {{0, 0}, {2200, 0}, {2200, 1100}, {0, 1100}}, {})});
    j.levhalar[1].parcalar.push_back(Yerlesim{0, 0.0, false, 10.0, 10.0});
    std::vector<PlakaSatiri> t = plaka_satirlari(j);
    t.erase(t.begin(), t.begin() + 2);  // "A" and "B" deleted: "C" 2000 x 1000 holds nothing of it
    const std::string h = t_doldur("Sonuç{0} \"{1}\" plakasında; parçalarını kalan plakaların hiçbiri tutmuyor. "
                                   "Plakayı silmeden önce sonucu silin.",
                                   {"2", "B"});
    EXPECT_EQ(gorev_levha_hatasi(j, t), h);
    std::vector<OtoPlaka> oto = oto_plakalari(j);
    oto.erase(oto.begin(), oto.begin() + 2);
    EXPECT_EQ(oto_yuva_uygula(j, oto_yuva_kaydi(j), oto), std::make_pair(std::string("uyari"), h));
    EXPECT_EQ(j.stoklar.size(), 3u);
    EXPECT_EQ(j.levhalar[1].stok_no, 1);
}

TEST(YuvaGoreviMantik, Reddler) {
    std::vector<PlakaSatiri> s(1);
    GorevAlanlari a{"", "", "0", "", "2", true, Json::object()};
    s[0].aktif = false;
    EXPECT_EQ(gorev_hatasi(a, s), "Kalınlık geçerli bir sayı olmalı.");
    a.kalinlik = "-1";
    EXPECT_EQ(gorev_hatasi(a, s), "Kalınlık geçerli bir sayı olmalı.");
    a.kalinlik = "1";
    EXPECT_EQ(gorev_hatasi(a, s), "En az bir plaka 'Kullan' olarak işaretli olmalı.");
    // A thickness or part gap the save refuses stops OK, as a plate's size.
    s[0].aktif = true;
    a.kalinlik = "20000002";
    EXPECT_EQ(gorev_hatasi(a, s), t_doldur("Kalınlık en çok {0} mm olabilir.", {"2500000"}));
    a.kalinlik = "2";
    a.aralik = "50000005";
    EXPECT_EQ(gorev_hatasi(a, s), t_doldur("Parça aralığı en çok {0} mm olabilir.", {"2500000"}));
    a.aralik = "5";
    EXPECT_EQ(gorev_hatasi(a, s), "");
    // A gap that is no number, or below 0, is refused with what was typed,
    // not taken as 0; a gap pasted between no-break spaces reads as typed.
    for (const char* yanlis : {"5a", "", "abc", "5 mm x", "0 500"}) {
        a.aralik = yanlis;
        EXPECT_EQ(gorev_hatasi(a, s), t_doldur("Parça aralığı geçerli bir sayı olmalı: {0}", {ascii_kirp(yanlis)})) << yanlis;
    }
    a.aralik = "-3";
    EXPECT_EQ(gorev_hatasi(a, s), t_doldur("Parça aralığı 0'dan küçük olamaz: {0}", {"-3"}));
    // A thickness or gap that reads two ways is refused, naming both numbers.
    a.aralik = "1.500";
    EXPECT_EQ(gorev_hatasi(a, s), t_doldur("Parça aralığı geçerli bir sayı olmalı: {0}", {"1.500"}) +
                                      "\n1.500 iki türlü okunabilir: 1,5 ya da 1500");
    a.aralik = "5";
    a.kalinlik = "1,250";
    EXPECT_EQ(gorev_hatasi(a, s), "Kalınlık geçerli bir sayı olmalı.\n1,250 iki türlü okunabilir: 1,25 ya da 1250");
    a.kalinlik = "1,25";
    EXPECT_EQ(gorev_hatasi(a, s), "");
    a.kalinlik = "2";
    for (const char* dogru : {"\u00A05,5", "5,5\u00A0", "\u202F5.5mm "}) {
        a.aralik = dogru;
        EXPECT_EQ(gorev_hatasi(a, s), "") << dogru;
        EXPECT_EQ(gorev_sayi(dogru), 5.5) << dogru;
    }
    a.aralik = "5";
    s[0].aktif = false;
    // A plate not in use is still a plate of the job: a size the save
    // refuses stops OK on it too.
    s.emplace_back();
    s[0].x = 25003000;
    EXPECT_EQ(gorev_hatasi(a, s), t_doldur("X, Y ve marj en çok {0} mm olabilir.", {"2500000"}));
}

// A drawing of closed LINE paths (R12 entities only).
std::string cizim_yaz(const std::string& ad, const std::vector<std::vector<std::pair<double, double>>>& yollar) {
    const auto yol = std::filesystem::temp_directory_path() / ad;
    std::ofstream f(yol);
    f << "0\nSECTION\n2\nENTITIES\n";
    for (const auto& y : yollar)
        for (std::size_t i = 0; i < y.size(); ++i) {
            const auto a = y[i], b = y[(i + 1) % y.size()];
            f << "0\nLINE\n8\n0\n10\n" << a.first << "\n20\n" << a.second << "\n30\n0\n11\n" << b.first << "\n21\n"
              << b.second << "\n31\n0\n";
        }
    f << "0\nENDSEC\n0\nEOF\n";
    return yol.string();
}

TEST(YuvaGoreviMantik, CizimdenArtikPlaka) {
    // An L drawn away from the origin, with a square hole: a shaped plate at the origin.
    const std::string l = cizim_yaz("artik.L.dxf", {{{100, 50}, {700, 50}, {700, 250}, {300, 250}, {300, 650}, {100, 650}},
                                                   {{150, 100}, {150, 150}, {200, 150}, {200, 100}}});
    const std::optional<PlakaSatiri> s = artik_plaka_dosyadan(l, 4.0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ad, "artik.L");
    EXPECT_NEAR(s->x, 600.0, 1e-6);
    EXPECT_NEAR(s->y, 600.0, 1e-6);
    EXPECT_EQ(s->marj, 4.0);
    EXPECT_EQ(s->adet, 1);
    EXPECT_TRUE(s->artik);
    ASSERT_TRUE(s->sekil);
    double x0 = 1e9, y0 = 1e9;
    for (const Json& q : (*s->sekil)["dis"]) {
        x0 = std::min(x0, q[0].get<double>());
        y0 = std::min(y0, q[1].get<double>());
    }
    EXPECT_EQ(x0, 0.0);
    EXPECT_EQ(y0, 0.0);
    ASSERT_EQ((*s->sekil)["delikler"].size(), 1u);
    EXPECT_FALSE(s->sekil->contains("eskiz"));
    // A full rectangle (with a hole) is a plain plate without shape or holes.
    const std::string r = cizim_yaz("artik_dik.dxf", {{{0, 0}, {800, 0}, {800, 400}, {0, 400}},
                                                     {{100, 100}, {100, 200}, {200, 200}, {200, 100}}});
    const std::optional<PlakaSatiri> d = artik_plaka_dosyadan(r, 3.0);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->sekil);
    EXPECT_NEAR(d->x, 800.0, 1e-6);
    std::filesystem::remove(l);
    std::filesystem::remove(r);
}

class YuvaGoreviPencere : public tk::test::TkTest {};

// The keypad a cell's editor opened, once it holds the grab (and, with
// `odakli`, the keyboard); "" when it does not within the bound.
std::string tus_takimi(tk::Yorumlayici& y, bool odakli) {
    std::string tt;
    const bool geldi = y.bekle(
        [&] {
            const auto g = y.cagir("grab", "current").metinler();
            if (g.empty() || g.front().find(".tt") == std::string::npos) return false;
            tt = g.front();
            return !odakli || y.cagir("focus").metin() == tt;
        },
        velmorak::test::BEKLEME);
    return geldi ? tt : "";
}

// Writes `metin` into a cell of the first row and confirms the window: OK
// saves an open cell first.
void hucreye_yaz_ve_onayla(tk::Yorumlayici& y, Is& is_, const std::string& alan, const std::string& metin) {
    YuvaGorevi p(y, ".", is_, std::nullopt, false);
    p._duzenle(0, alan);
    const std::string g = p.duzenleyici_girisi();
    ASSERT_FALSE(g.empty());
    y.cagir(g, "delete", 0, "end");
    y.cagir(g, "insert", 0, metin);
    y.cagir(p.tamam_dugmesi, "invoke");
    EXPECT_TRUE(p.sonuc);
    EXPECT_FALSE(y.var_mi(p.pen));
}

TEST_F(YuvaGoreviPencere, OlcuSifirVeAltindaEskisiKalir) {
    Is is_ = uc_plakali();
    const struct {
        const char* alan;
        const char* metin;
        double x, marj;
        std::optional<int> adet;
    } durumlar[] = {
        {"x", "-500", 3000, 10, std::nullopt}, {"x", "0", 3000, 10, std::nullopt},
        {"x", "2800 mm", 2800, 10, std::nullopt}, {"marj", "0", 2800, 0, std::nullopt},
        {"marj", "-1", 2800, 0, std::nullopt}, {"adet", "7,9", 2800, 0, 7}, {"adet", "sonsuz", 2800, 0, std::nullopt},
    };
    for (const auto& d : durumlar) {
        hucreye_yaz_ve_onayla(*y, is_, d.alan, d.metin);
        EXPECT_EQ(is_.stoklar[0].genislik, d.x) << d.alan << " " << d.metin;
        EXPECT_EQ(is_.stoklar[0].marj, d.marj) << d.alan << " " << d.metin;
        EXPECT_EQ(is_.stoklar[0].adet, d.adet) << d.alan << " " << d.metin;
    }
}

// A typo in a count ("1O", "1 5") is no count: the row keeps the count it
// had, as its sizes keep theirs; an empty cell or "Sonsuz" (as the cell
// shows it, in either language) is unlimited.
TEST_F(YuvaGoreviPencere, OkunamayanAdetEskisiniKorur) {
    Is is_ = uc_plakali();
    const struct {
        const char* metin;
        std::optional<int> adet;
    } durumlar[] = {{"1O", 5}, {"1 5", 5}, {"abc", 5}, {"0 5", 5}, {"8", 8}, {"", std::nullopt}, {"Sonsuz", std::nullopt}};
    for (const auto& d : durumlar) {
        is_.stoklar[0].adet = 5;
        hucreye_yaz_ve_onayla(*y, is_, "adet", d.metin);
        EXPECT_EQ(is_.stoklar[0].adet, d.adet) << d.metin;
        EXPECT_EQ(is_.stoklar[0].genislik, 3000.0) << d.metin;
    }
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const char* yazilan : {"unlimited", "Unlimited"}) {
        is_.stoklar[0].adet = 5;
        hucreye_yaz_ve_onayla(*y, is_, "adet", yazilan);
        EXPECT_FALSE(is_.stoklar[0].adet) << yazilan;
    }
}

// With English shown, the coil plate's name cell opens on the name its row
// shows ("Coil 1250"); confirmed as it stands the stored name stays, and a
// name of the user's is stored as typed.
TEST_F(YuvaGoreviPencere, RuloPlakasiAdiHucredeGosterilenDilde) {
    // The English run keeps its language; the Turkish one turns English on here.
    const bool ingilizce = dil::ingilizce();
    for (const char* yazilan : {"", "Coil 1250", "Roll B"}) {
        Is is_ = uc_plakali();
        is_.stoklar.push_back(rulo_plakasi(1250, 3000, 10));
        const int son = static_cast<int>(is_.stoklar.size()) - 1;
        if (!ingilizce) dil::kur("en");
        std::string ilk;
        {
            YuvaGorevi p(*y, ".", is_, std::nullopt, false);
            p._duzenle(son, "ad");
            const std::string g = p.duzenleyici_girisi();
            ASSERT_FALSE(g.empty());
            ilk = y->cagir(g, "get").metin();
            if (*yazilan) {
                y->cagir(g, "delete", 0, "end");
                y->cagir(g, "insert", 0, yazilan);
            }
            y->cagir(p.tamam_dugmesi, "invoke");
            EXPECT_TRUE(p.sonuc);
        }
        if (!ingilizce) dil::detail::sifirla();
        EXPECT_EQ(ilk, "Coil 1250");
        EXPECT_EQ(is_.stoklar.back().ad, std::string(*yazilan && std::string(yazilan) != "Coil 1250" ? yazilan : "Rulo 1250"))
            << yazilan;
    }
}

// The task window on the sample job, its first plate (3000 x 1500) with a
// margin of 10, its boxes gathered as "title: text".
struct MarjliGorev {
    Is is_;
    YuvaGorevi p;
    std::vector<std::string> mesajlar;
    explicit MarjliGorev(tk::Yorumlayici& y)
        : is_([] {
              Is i = uc_plakali();
              i.stoklar[0].marj = 10.0;
              return i;
          }()),
          p(y, ".", is_, std::nullopt, false) {
        p.mesaj = [this](const std::string&, const std::string& b, const std::string& m) {
            velmorak::test::kutuya_gelen({b, m});
            mesajlar.push_back(b + ": " + m);
        };
    }
    // Opens the cell editor of the first plate's `alan`: its entry.
    std::string hucre(const std::string& alan) {
        p._duzenle(0, alan);
        return p.duzenleyici_girisi();
    }
};

// A margin that leaves no usable plate (800 mm on 3000 x 1500), or a size
// that leaves none under the margin, is refused in the cell with the plate
// change dialog's message; OK stays on the window and the job keeps its
// plate. A row that already holds such a margin stops OK the same way.
TEST_F(YuvaGoreviPencere, MarjPlakayiBitirirseReddedilir) {
    const struct {
        const char* alan;
        const char* metin;
    } durumlar[] = {{"marj", "800"}, {"marj", "750"}, {"y", "20"}, {"x", "10"}};
    for (const auto& d : durumlar) {
        MarjliGorev m(*y);
        Is& is_ = m.is_;
        YuvaGorevi& p = m.p;
        const std::string g = m.hucre(d.alan);
        ASSERT_FALSE(g.empty());
        y->cagir(g, "delete", 0, "end");
        y->cagir(g, "insert", 0, d.metin);
        y->cagir(p.tamam_dugmesi, "invoke");
        EXPECT_FALSE(p.sonuc) << d.alan << " " << d.metin;
        EXPECT_EQ(m.mesajlar, (std::vector<std::string>{"Plaka: Marj plakaya göre çok büyük."})) << d.alan << " " << d.metin;
        EXPECT_EQ(p.satirlar[0].marj, 10.0);
        EXPECT_EQ(p.satirlar[0].x, 3000.0);
        EXPECT_EQ(p.satirlar[0].y, 1500.0);
        EXPECT_EQ(is_.stoklar[0].marj, 10.0);
        // A margin of just under half the short side still leaves a strip.
        p._duzenle(0, "marj");
        y->cagir(p.duzenleyici_girisi(), "delete", 0, "end");
        y->cagir(p.duzenleyici_girisi(), "insert", 0, "749");
        y->cagir(p.tamam_dugmesi, "invoke");
        EXPECT_TRUE(p.sonuc);
        EXPECT_EQ(is_.stoklar[0].marj, 749.0);
    }
    Is is_ = uc_plakali();
    is_.stoklar[2].marj = 500.0;
    YuvaGorevi p(*y, ".", is_, std::nullopt, false);
    std::vector<std::string> mesajlar;
    p.mesaj = [&](const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m}); mesajlar.push_back(b + ": " + m); };
    y->cagir(p.tamam_dugmesi, "invoke");
    EXPECT_FALSE(p.sonuc);
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Yuva görevi: Marj plakaya göre çok büyük."}));
    y->cagir(p.iptal_dugmesi, "invoke");
}

// A size or margin past the largest one the save takes is refused in the
// cell as the plate change refuses it, the old value kept: "2500" typed in
// front of the "3000" the cell holds, a height and a margin past the bound.
// At the bound the value is taken and the job saves it.
TEST_F(YuvaGoreviPencere, KaydinAlmadigiOlcuHucredeReddedilir) {
    const std::string SINIR = t_doldur("X, Y ve marj en çok {0} mm olabilir.", {"2500000"});
    const struct {
        const char *alan, *metin;
        bool onune;  // typed in front of what the cell holds
    } durumlar[] = {{"x", "2500", true}, {"y", "12501500", false}, {"marj", "2500001", false}};
    for (const auto& d : durumlar) {
        MarjliGorev m(*y);
        const std::string g = m.hucre(d.alan);
        ASSERT_FALSE(g.empty());
        if (!d.onune) y->cagir(g, "delete", 0, "end");
        y->cagir("focus", "-force", g);
        y->cagir("update");
        y->cagir("event", "generate", g, "<KeyPress>", "-keysym", "Home");
        for (char c : std::string(d.metin)) y->cagir("event", "generate", g, "<KeyPress>", "-keysym", std::string(1, c));
        if (d.onune) {
            EXPECT_EQ(y->cagir(g, "get").metin(), "25003000");
        }
        y->cagir("event", "generate", g, "<Return>");
        y->pompala();
        EXPECT_EQ(m.mesajlar, (std::vector<std::string>{"Plaka: " + SINIR})) << d.alan << " " << d.metin;
        EXPECT_EQ(m.p.satirlar[0].x, 3000.0);
        EXPECT_EQ(m.p.satirlar[0].y, 1500.0);
        EXPECT_EQ(m.p.satirlar[0].marj, 10.0);
        EXPECT_EQ(m.is_.stoklar[0].genislik, 3000.0);
        y->cagir(m.p.iptal_dugmesi, "invoke");
    }
    Is is_ = uc_plakali();
    hucreye_yaz_ve_onayla(*y, is_, "x", "2500000");
    EXPECT_EQ(is_.stoklar[0].genislik, 2500000.0);
}

// A part gap typed wrong ("5a") or a number field of the automatic
// technique typed wrong stops OK with a line naming it: the window stays
// open with what was typed and the job keeps its values.
TEST_F(YuvaGoreviPencere, SayiOlmayanAralikVeTeknikDegeriReddedilir) {
    for (int yol = 0; yol < 2; ++yol) {
        MarjliGorev m(*y);
        m.is_.ayarlar["parca_araligi"] = 4.0;
        std::string g = m.p.aralik_kutu->giris();
        std::string metin = "5a";
        if (yol == 1) {
            ASSERT_TRUE(m.p.oto_teknik);
            g = m.p.oto_teknik->giris("giris_uzunluk");
            metin = "1O";
        }
        ASSERT_FALSE(g.empty());
        y->cagir(g, "delete", 0, "end");
        y->cagir(g, "insert", 0, metin);
        y->cagir(m.p.tamam_dugmesi, "invoke");
        y->pompala();
        const std::string beklenen =
            yol == 0 ? t_doldur("Parça aralığı geçerli bir sayı olmalı: {0}", {"5a"})
                     : t_doldur("{0} {1} — geçersiz sayı.", {t("Uzunluk:"), "1O"});
        EXPECT_EQ(m.mesajlar, (std::vector<std::string>{"Yuva görevi: " + beklenen})) << yol;
        EXPECT_TRUE(y->var_mi(m.p.pen)) << yol;
        EXPECT_EQ(y->cagir(g, "get").metin(), metin);
        EXPECT_EQ(m.is_.ayarlar["parca_araligi"], 4.0);
        y->cagir(m.p.iptal_dugmesi, "invoke");
    }
}

// The task window takes its size through the program's remembered sizes,
// under its own name, from the design's sizes.
TEST_F(YuvaGoreviPencere, HatirlananBoyutlaAcilir) {
    std::vector<std::string> istek;
    hatirlanan_boyutu_kur([&](tk::Yorumlayici& yy, const std::string& pen, const std::string& ad, int g, int h,
                              int mg, int mh) {
        istek.push_back(ad + " " + std::to_string(g) + "x" + std::to_string(h) + " " + std::to_string(mg) + "x" +
                        std::to_string(mh));
        boyut_ver(yy, std::string_view(pen), g, h, mg, mh);
    });
    Is is_ = uc_plakali();
    { YuvaGorevi p(*y, ".", is_, std::nullopt, false); }
    hatirlanan_boyutu_kur({});
    EXPECT_EQ(istek, (std::vector<std::string>{"yuva_gorevi 1000x760 860x560"}));
}

// A cell confirmed without a change keeps the stored value, not the six
// digits the cell shows; a changed text is still read.
TEST_F(YuvaGoreviPencere, DegismeyenHucreDegeriKorur) {
    Is is_ = uc_plakali();
    is_.stoklar[0].genislik = 12345.67;
    is_.stoklar[0].marj = 1.234567;
    YuvaGorevi p(*y, ".", is_, std::nullopt, false);
    for (const char* alan : {"x", "marj"}) {
        p._duzenle(0, alan);
        ASSERT_FALSE(p.duzenleyici_girisi().empty());
        y->cagir("event", "generate", p.duzenleyici_girisi(), "<Return>");
        y->pompala();
    }
    p._duzenle(0, "y");
    const std::string g = p.duzenleyici_girisi();
    y->cagir(g, "delete", 0, "end");
    y->cagir(g, "insert", 0, "1400.5");
    y->cagir(p.tamam_dugmesi, "invoke");
    ASSERT_TRUE(p.sonuc);
    EXPECT_EQ(is_.stoklar[0].genislik, 12345.67);
    EXPECT_EQ(is_.stoklar[0].marj, 1.234567);
    EXPECT_EQ(is_.stoklar[0].yukseklik, 1400.5);
}

// Compensation the ribbon switched on after this window last confirmed it:
// the technique tab shows it on and OK with nothing changed keeps it, with
// the box ticked or left unticked as it stood; unticking the box here
// switches it off.
TEST_F(YuvaGoreviPencere, TamamIsinTelafisiniKorur) {
    struct Durum {
        bool kutu;     // the box as the job has it
        bool tiklama;  // the box clicked in the window
        bool beklenen;
    };
    for (const Durum d : {Durum{true, false, true}, Durum{false, false, true}, Durum{true, true, false}}) {
        SCOPED_TRACE(std::to_string(d.kutu) + std::to_string(d.tiklama));
        Is is_ = uc_plakali();
        is_.ayarlar["kerf_aktif"] = true;
        is_.ayarlar["kerf_ana"] = false;
        is_.ayarlar["oto_teknik"] = d.kutu;
        YuvaGorevi p(*y, ".", is_, std::nullopt, false);
        if (d.tiklama) y->cagir(p.teknik_onay, "invoke");
        y->cagir(p.tamam_dugmesi, "invoke");
        ASSERT_TRUE(p.sonuc);
        EXPECT_EQ(is_.ayarlar["kerf_aktif"], d.beklenen);
        EXPECT_EQ(is_.ayarlar["kerf_ana"], d.beklenen);
    }
}

// In English an unlimited plate count reads "Unlimited" in its editor's
// field and on the keypad's first quick key, and kept or picked there it
// stays unlimited.
TEST_F(YuvaGoreviPencere, SinirsizAdetIngilizceYazilir) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const bool hizli_tus : {false, true}) {
        Is is_ = uc_plakali();
        is_.stoklar[0].adet.reset();
        YuvaGorevi p(*y, ".", is_, std::nullopt, false);
        y->cagir("update");
        p._duzenle(0, "adet");
        const std::string g = p.duzenleyici_girisi();
        ASSERT_FALSE(g.empty());
        EXPECT_EQ(y->cagir(g, "get").metin(), "Unlimited");
        const std::string tt = tus_takimi(*y, false);
        ASSERT_FALSE(tt.empty());
        ASSERT_TRUE(y->var_mi(tt + ".h.b0"));
        EXPECT_EQ(y->cagir(tt + ".h.b0", "cget", "-text").metin(), "Unlimited");
        if (hizli_tus)
            y->cagir(tt + ".h.b0", "invoke");  // the key takes its value and closes the keypad
        else
            y->cagir("event", "generate", tt, "<KeyPress>", "-keysym", "Return");
        y->pompala();
        y->cagir(p.tamam_dugmesi, "invoke");
        ASSERT_TRUE(p.sonuc) << hizli_tus;
        EXPECT_FALSE(is_.stoklar[0].adet) << hizli_tus;
    }
}

// A plate cell set with the keypad (digits and Enter): the keyboard comes
// back, so a click into "Görev adı" and typing there reach it.
TEST_F(YuvaGoreviPencere, KlavyeTusTakimindanSonraCalisir) {
    Is is_ = uc_plakali();
    YuvaGorevi p(*y, ".", is_, std::nullopt, false);
    y->cagir("update");
    y->cagir("focus", "-force", p.ad_giris);
    p._duzenle(0, "x");
    const std::string tt = tus_takimi(*y, true);
    ASSERT_FALSE(tt.empty());
    for (const char* t : {"2", "5", "0", "0", "Return"}) y->cagir("event", "generate", tt, "<KeyPress>", "-keysym", t);
    y->pompala();
    EXPECT_FALSE(y->var_mi(tt));
    EXPECT_EQ(p.satirlar[0].x, 2500);
    y->cagir("event", "generate", p.ad_giris, "<ButtonPress-1>", "-x", 3, "-y", 3);
    y->cagir("event", "generate", p.ad_giris, "<ButtonRelease-1>", "-x", 3, "-y", 3);
    y->cagir(p.ad_giris, "delete", 0, "end");
    y->cagir("update");
    for (const char* t : {"a", "b"}) y->cagir("event", "generate", p.ad_giris, "<KeyPress>", "-keysym", t);
    y->cagir("update");
    EXPECT_EQ(y->cagir(p.ad_giris, "get").metin(), "ab");
}

TEST_F(YuvaGoreviPencere, TabloIslemleriVeIptal) {
    Is is_ = uc_plakali();
    const Is once = is_;
    auto p = std::make_unique<YuvaGorevi>(*y, ".", is_, std::string("öneri"), false);
    std::vector<std::string> mesajlar;
    p->mesaj = [&](const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m}); mesajlar.push_back(b + ": " + m); };
    EXPECT_EQ(y->cagir(p->tv, "children", "").metinler().size(), 3u);
    EXPECT_EQ(p->_secili(), 0);
    p->_tasi(-1);  // up from the first row: nothing
    EXPECT_EQ(p->satirlar[0].ad, "A");
    p->_tasi(1);
    EXPECT_EQ(p->satirlar[1].ad, "A");
    EXPECT_EQ(p->_secili(), 1);
    p->_ekle(true);  // a remnant, its width cell open for editing
    EXPECT_EQ(p->satirlar.back().ad, "Artık 2");
    EXPECT_EQ(p->satirlar.back().adet, 1);
    EXPECT_FALSE(p->duzenleyici_girisi().empty());
    for (int i = 0; i < 3; ++i) p->_sil();
    EXPECT_EQ(p->satirlar.size(), 1u);
    p->_sil();
    EXPECT_EQ(p->satirlar.size(), 1u);
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Plaka: En az bir plaka olmalı."}));
    // A drawn remnant: the sketch window answers, the row is added as a remnant.
    levha_cizim_penceresi() = [](tk::Yorumlayici&, const std::string&, const std::string& ad, std::optional<int> adet,
                                 const std::optional<Json>& sekil) -> std::optional<Json> {
        EXPECT_EQ(ad, "Artık 2");
        EXPECT_EQ(adet, 1);
        EXPECT_FALSE(sekil);
        return Json{{"ad", "Çizilen"}, {"adet", 2}, {"g", 400.0}, {"y", 300.0},
                    {"sekil", {{"dis", {{0, 0}, {400, 0}, {0, 300}}}, {"delikler", Json::array()},
                               {"eskiz", {{"noktalar", {{0, 0}, {400, 0}, {0, 300}}}}}}}};
    };
    p->_levha_ciz();
    levha_cizim_penceresi() = nullptr;
    ASSERT_EQ(p->satirlar.size(), 2u);
    EXPECT_EQ(p->satirlar[1].ad, "Çizilen");
    EXPECT_TRUE(p->satirlar[1].artik);
    EXPECT_EQ(p->satirlar[1].adet, 2);
    EXPECT_EQ(p->satirlar[1].x, 400.0);
    EXPECT_EQ(plaka_satir_metni(p->satirlar[1], 1)[2], "Çizilen  (şekilli)");
    // A drawing that cannot be read: the message, and the table as it was.
    p->dosya_sorusu = [] { return std::string("/yok/boyle/bir/dosya.dxf"); };
    p->_artik_dxf();
    EXPECT_EQ(p->satirlar.size(), 2u);
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[1].rfind("Artık plaka: Dosya okunamadı:\n", 0), 0u);
    // The keypad of a number cell is due 60 ms later: the window goes first.
    p->_duzenle(0, "y");
    p.reset();
    y->bekle([] { return false; }, 300ms);
    EXPECT_EQ(is_.stoklar.size(), once.stoklar.size());
    EXPECT_EQ(is_.stoklar[0].ad, "A");
}

}  // namespace
