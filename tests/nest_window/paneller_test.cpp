// The side panels of the nesting window under Xvfb: the parts list shows the
// job's part types with their counts, the search narrows it, a quantity
// typed on the keypad by key events reaches the job as one undo step, a
// deletion is undone; a click on a result card makes that sheet the one the
// canvas shows, the sheet count steps within the stock, a plate chosen from
// the stock list re-nests a sheet onto it, and the nest task keeps every
// result on its own plate when a middle plate is deleted.
#include "ortak/kutu_kaydi.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_etkilesim.h"

#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"

#include <chrono>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

namespace {

class PanellerTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        panelleri_bagla();
        Kutular kutular;
        kutular.evet_hayir_iptal = [this](const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
            sorular.push_back(b + ": " + m);
            return std::optional<bool>(cevap);
        };
        kutular.mesaj = [this](const std::string&, const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
            mesajlar.push_back(b + ": " + m);
        };
        kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
        n = std::make_unique<NestPenceresi>(*y, ".", nullptr, ornek::iki_levhali(), kutular);
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
        ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        sol = sol_paneli(*n);
        sag = sag_paneli(*n);
        ASSERT_TRUE(sol && sag);
        // A loaded shared display can take a while to map and size the panes.
        ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "height", sol->liste).tam() > 100; }, velmorak::test::BEKLEME));
        sol->_liste_ciz();
        sag->_levha_listesi_ciz();
    }
    void TearDown() override {
        n.reset();
        gorev_penceresi() = nullptr;
        TkTest::TearDown();
    }
    // Texts of the canvas items that carry `etiket`.
    std::vector<std::string> yazilar(const std::string& c, const std::string& etiket = "all") {
        std::vector<std::string> s;
        for (const std::string& i : y->cagir(c, "find", "withtag", etiket).metinler())
            if (y->cagir(c, "type", i).metin() == "text") s.push_back(y->cagir(c, "itemcget", i, "-text").metin());
        return s;
    }
    int say(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // A press and release at base point (bx, by) of a list canvas.
    void tikla(const std::string& c, double bx, double by, bool cift = false) {
        const int x = static_cast<int>(bx * K()), yy = static_cast<int>(by * K() - y->cagir(c, "canvasy", 0).ondalik());
        y->cagir("event", "generate", c, "<ButtonPress-1>", "-x", x, "-y", yy);
        y->cagir("event", "generate", c, "<ButtonRelease-1>", "-x", x, "-y", yy);
        if (cift) {  // a second press at once is Tk's double click
            y->cagir("event", "generate", c, "<ButtonPress-1>", "-x", x, "-y", yy);
            y->cagir("event", "generate", c, "<ButtonRelease-1>", "-x", x, "-y", yy);
        }
    }
    // Gives `w` the focus and waits until the display agrees: on a display
    // shared with other tests a key goes to whichever window holds it.
    bool odakla(const std::string& w) {
        return y->bekle(
            [&] {
                if (!y->var_mi(w)) return false;
                y->cagir("focus", "-force", w);
                const std::string f = y->cagir("focus").metin();
                return f == w || f.rfind(w + ".", 0) == 0;
            },
            velmorak::test::BEKLEME);
    }
    std::unique_ptr<NestPenceresi> n;
    SolPanel* sol = nullptr;
    SagPanel* sag = nullptr;
    bool cevap = true;
    std::vector<std::string> sorular, mesajlar;
};

// With the canvas tools, for what a card click does to the canvas tool.
class PanellerTuvalTest : public PanellerTest {
protected:
    void SetUp() override {
        tuval_araclarini_bagla();
        PanellerTest::SetUp();
    }
    void TearDown() override {
        PanellerTest::TearDown();
        nest_kancalari().orta_araclar = nullptr;
    }
};

}  // namespace

TEST_F(PanellerTest, ListeSayilariAramaVeIsaretler) {
    const Is& is_ = *n->is_;
    const std::size_t tur = is_.parcalar.size();
    ASSERT_GE(tur, 4u);
    const std::vector<int> yer = is_.yerlesen_sayisi();
    const auto metinler = yazilar(sol->liste);
    long long toplam = 0, yuvali = 0;
    for (std::size_t t = 0; t < tur; ++t) {
        toplam += is_.parcalar[t]->adet;
        yuvali += yer[t];
        EXPECT_EQ(say(yazilar(sol->liste, "ad" + std::to_string(t)), is_.parcalar[t]->ad), 1) << t;
        EXPECT_EQ(yazilar(sol->liste, "adet" + std::to_string(t)),
                  std::vector<std::string>{std::to_string(is_.parcalar[t]->adet)});
        EXPECT_GE(say(metinler, "dizilen " + std::to_string(yer[t])), 1);
    }
    EXPECT_EQ(y->cagir(sol->parca_baslik, "cget", "-text").metin(),
              "Parçalar(tipler:" + std::to_string(tur) + ", seçilmiş:0, toplam:" + std::to_string(toplam) +
                  ", yuvalı:" + std::to_string(yuvali) + ")");
    // Thumbnails: one image per row, made once per part.
    const auto resim = [&] {
        std::set<std::string> s;
        for (const std::string& i : y->cagir(sol->liste, "find", "withtag", "olcekleme_disi").metinler())
            s.insert(y->cagir(sol->liste, "itemcget", i, "-image").metin());
        return s;
    };
    const auto ilk = resim();
    EXPECT_EQ(ilk.size(), tur);
    sol->_liste_ciz();
    EXPECT_EQ(resim(), ilk);

    // Typing in the search box narrows the list at once.
    ASSERT_TRUE(odakla(sol->ara_giris));
    for (const char* k : {"F", "L", "A"}) y->cagir("event", "generate", sol->ara_giris, "<KeyPress>", "-keysym", k);
    EXPECT_EQ(n->ara_var.al(), "FLA");
    ASSERT_EQ(sol->_liste_gorunen.size(), 1u);
    EXPECT_EQ(is_.parcalar[static_cast<std::size_t>(sol->_liste_gorunen[0])]->ad, "Flanş");
    EXPECT_EQ(y->cagir(sol->grup_etiketi, "cget", "-text").metin(), "Tek bir parça     (1)");
    EXPECT_EQ(y->cagir(sol->liste, "find", "withtag", "olcekleme_disi").metinler().size(), 1u);
    n->ara_var.ata("");
    EXPECT_EQ(sol->_liste_gorunen.size(), tur);

    // The check column toggles a mark; a row press selects; Shift adds.
    tikla(sol->liste, 10, 64 + 30);
    EXPECT_EQ(n->liste_isaretli, std::set<int>{sol->_liste_gorunen[1]});
    tikla(sol->liste, 80, 10);
    y->cagir("event", "generate", sol->liste, "<ButtonPress-1>", "-x", static_cast<int>(80 * K()), "-y",
             static_cast<int>(140 * K()), "-state", 1);
    y->cagir("event", "generate", sol->liste, "<ButtonRelease-1>", "-x", static_cast<int>(80 * K()), "-y",
             static_cast<int>(140 * K()));
    EXPECT_EQ(n->liste_secili, (std::set<int>{sol->_liste_gorunen[0], sol->_liste_gorunen[2]}));
    EXPECT_FALSE(n->is_->degisti);  // selection and marks are no change of the job
}

TEST_F(PanellerTest, TusTakimiylaYazilanAdetIseGeriAlinabilirAdimlaGirer) {
    const int t = sol->_liste_gorunen[1];
    const std::shared_ptr<Parca> p = n->is_->parcalar[static_cast<std::size_t>(t)];
    const int eski = p->adet;
    const std::size_t geri = n->is_->_geri.size();
    tikla(sol->liste, 134, 64 + 50);  // row 1's quantity cell
    ASSERT_TRUE(sol->adet_duzenleyici && sol->adet_duzenleyici->tus_takimi());
    const std::string tt = sol->adet_duzenleyici->tus_takimi()->pen();
    EXPECT_EQ(sol->adet_duzenleyici->tus_takimi()->metin(), std::to_string(eski));
    // The keypad takes the focus 10 ms after opening; keys go to it once it has it.
    ASSERT_TRUE(y->bekle([&] { return y->cagir("focus").metin() == tt; }, 3000ms) || odakla(tt));
    for (const char* k : {"4", "2"}) y->cagir("event", "generate", tt, "<KeyPress>", "-keysym", k);
    y->cagir("event", "generate", tt, "<KeyPress>", "-keysym", "Return");
    ASSERT_TRUE(y->bekle([&] { return p->adet == 42; }, velmorak::test::BEKLEME));
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_EQ(yazilar(sol->liste, "adet" + std::to_string(t)), std::vector<std::string>{"42"});
    // The box leaves the canvas once the keypad has closed.
    ASSERT_TRUE(y->bekle([&] { return sol->adet_duzenleyici->kapali(); }, velmorak::test::BEKLEME));
    // The keypad gave the keyboard back: a click into the search box and typing reach it.
    y->cagir("event", "generate", sol->ara_giris, "<ButtonPress-1>", "-x", 3, "-y", 3);
    y->cagir("event", "generate", sol->ara_giris, "<ButtonRelease-1>", "-x", 3, "-y", 3);
    y->cagir("update");
    y->cagir("event", "generate", sol->ara_giris, "<KeyPress>", "-keysym", "F");
    y->cagir("update");
    EXPECT_EQ(n->ara_var.al(), "F");
    n->ara_var.ata("");
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(p->adet, eski);

    // A pasted value beyond the bound is held at 100,000; non-finite text changes nothing.
    sol->_adet_kaydet(p, "1e12");
    EXPECT_EQ(p->adet, 100000);
    const std::size_t g = n->is_->_geri.size();
    for (const char* m : {"nan", "inf", "abc", ""}) sol->_adet_kaydet(p, m);
    EXPECT_EQ(p->adet, 100000);
    EXPECT_EQ(n->is_->_geri.size(), g);
}

TEST_F(PanellerTest, SilmeGeriAlinir) {
    const std::size_t tur = n->is_->parcalar.size();
    const int t = sol->_liste_gorunen[0];
    const std::string ad = n->is_->parcalar[static_cast<std::size_t>(t)]->ad;
    tikla(sol->liste, 80, 10);
    ASSERT_EQ(n->liste_secili, std::set<int>{t});
    sol->_parca_sil();
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_EQ(sorular[0], "Sil: 1 parça türü ve yerleşimlerdeki kopyaları silinsin mi?");
    EXPECT_EQ(n->is_->parcalar.size(), tur - 1);
    EXPECT_EQ(sol->_liste_gorunen.size(), tur - 1);
    for (const Levha& l : n->is_->levhalar)
        for (const Yerlesim& yy : l.parcalar) EXPECT_LT(static_cast<std::size_t>(yy.tur), tur - 1);
    EXPECT_TRUE(n->_geri_al());
    ASSERT_EQ(n->is_->parcalar.size(), tur);
    EXPECT_EQ(n->is_->parcalar[static_cast<std::size_t>(t)]->ad, ad);
    EXPECT_EQ(say(yazilar(sol->liste, "ad" + std::to_string(t)), ad), 1);
}

TEST_F(PanellerTest, SonucKartiLevhayiSecerAdetStoktaKalir) {
    ASSERT_EQ(n->is_->levhalar.size(), 2u);
    EXPECT_EQ(yazilar(sag->levha_liste, "baslik1"), std::vector<std::string>{"Sonuç2"});
    const int cizim = n->tam_cizim_sayisi;
    tikla(sag->levha_liste, 100, 64 + 30);
    EXPECT_EQ(n->tv.aktif, 1);
    EXPECT_GT(n->tam_cizim_sayisi, cizim);
    EXPECT_FALSE(n->is_->degisti);
    // The active card carries the selection colour.
    bool dolgu = false;
    for (const std::string& i : y->cagir(sag->levha_liste, "find", "all").metinler())
        if (y->cagir(sag->levha_liste, "type", i).metin() == "rectangle" &&
            y->cagir(sag->levha_liste, "itemcget", i, "-fill").metin() == LISTE_SECIM)
            dolgu = y->cagir(sag->levha_liste, "coords", i).liste()[1].ondalik() >= 63 * K();
    EXPECT_TRUE(dolgu);

    // ▲ with a stock of 2: the other sheet uses one, so the count stays 1 and the user is told.
    n->is_->stoklar[0].adet = 2;
    const double x0 = sag->_levha_liste_genisligi() - 44;
    tikla(sag->levha_liste, x0 + 34, 64 + 26);
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "Plaka adedi: Stokta Levha 1 için 2 plaka var; en fazla 1 olabilir.");
    EXPECT_EQ(n->is_->levhalar[1].adet, 1);
    n->is_->stoklar[0].adet.reset();
    // A second press at once would be a double click, which steps nothing.
    tikla(sag->levha_liste, x0 + 34, 64 + 26);
    EXPECT_EQ(n->is_->levhalar[1].adet, 1);
    sag->_levha_adedi(1, 2);
    EXPECT_EQ(n->is_->levhalar[1].adet, 2);
    EXPECT_EQ(yazilar(sag->levha_liste, "adet1"), std::vector<std::string>{"2"});
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->levhalar[1].adet, 1);
}

TEST_F(PanellerTest, StokListesindenSecilenPlakaSonucuDegistirir) {
    n->is_->stoklar.emplace_back("Büyük", 4000, 2000);
    int soruldu = 0;
    const PlakaSorusu eski_soru = plaka_sorusu();
    plaka_sorusu() = [&](NestPenceresi&, const Levha& l, int no) -> std::optional<Json> {
        ++soruldu;
        EXPECT_EQ(no, 1);
        EXPECT_EQ(l.stok_no, 0);
        return Json{{"stok_no", 1}, {"x", 4000}, {"y", 2000}, {"marj", 10}, {"ad", "Büyük"}, {"listeye_ekle", false}};
    };
    const std::size_t kopya = n->is_->levhalar[1].parcalar.size();
    const std::size_t geri = n->is_->_geri.size();
    tikla(sag->levha_liste, 100, 64 + 30, true);
    ASSERT_TRUE(y->bekle([&] { return soruldu > 0 && n->is_->levhalar[1].stok_no == 1; }, velmorak::test::BEKLEME));
    const Levha& l = n->is_->levhalar[1];
    EXPECT_DOUBLE_EQ(l.genislik, 4000);
    EXPECT_EQ(l.parcalar.size(), kopya);  // everything fits on the larger plate
    EXPECT_EQ(n->tv.aktif, 1);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(n->is_->stoklar[0].aktif);  // the plate flags of the job were never touched
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->levhalar[1].stok_no, 0);
    plaka_sorusu() = eski_soru;
}

TEST_F(PanellerTest, YuvaGoreviOrtadakiPlakaSilinceSonuclarKendiPlakalarindaKalir) {
    Is& is_ = *n->is_;
    is_.stoklar.emplace_back("Orta", 2500, 1250);
    is_.stoklar.emplace_back("Son", 2000, 1000);
    is_.levhalar.emplace_back(1, 2500, 1250);
    is_.levhalar.emplace_back(2, 2000, 1000);
    gorev_penceresi() = [](NestPenceresi& w) -> std::optional<GorevSonucu> {
        GorevSonucu g{*w.is_, {0, 2}};
        g.is_.stoklar.erase(g.is_.stoklar.begin() + 1);
        return g;
    };
    const std::size_t geri = is_._geri.size();
    sag->_gorev_ayarla();
    ASSERT_EQ(is_.stoklar.size(), 2u);
    EXPECT_EQ(is_.levhalar[0].stok_no, 0);
    EXPECT_EQ(is_.levhalar[3].stok_no, 1);  // still on "Son"
    EXPECT_DOUBLE_EQ(is_.levhalar[3].genislik, 2000);
    EXPECT_EQ(is_._geri.size(), geri + 1);
    EXPECT_TRUE(n->_geri_al());
    ASSERT_EQ(is_.stoklar.size(), 3u);  // the plate list comes back with the results
    EXPECT_EQ(is_.stoklar[1].ad, "Orta");
    EXPECT_EQ(is_.levhalar[2].stok_no, 1);
    EXPECT_EQ(is_.levhalar[3].stok_no, 2);
}

TEST_F(PanellerTest, SeciliAktifLevhayaEklenirBosIsteOnceLevhaAcilir) {
    Is& is_ = *n->is_;
    is_.levhalar.clear();
    n->tv.aktif = -1;
    n->_tumunu_yenile();
    const std::size_t geri = is_._geri.size();
    const int t = sol->_liste_gorunen.back();
    n->liste_secili = {t};
    const int planli = is_.parcalar[static_cast<std::size_t>(t)]->adet;
    sol->_secileni_aktif_levhaya();
    ASSERT_EQ(is_.levhalar.size(), 1u);
    EXPECT_EQ(n->tv.aktif, 0);
    ASSERT_EQ(is_.levhalar[0].parcalar.size(), 1u);
    EXPECT_EQ(is_.levhalar[0].parcalar[0].tur, t);
    EXPECT_EQ(is_.parcalar[static_cast<std::size_t>(t)]->adet, std::max(planli, 1));
    EXPECT_EQ(is_._geri.size(), geri + 2);  // the new sheet, then the copy
    EXPECT_EQ(sag->_levha_resimleri.size(), 1u);
    EXPECT_TRUE(n->_geri_al());
    EXPECT_EQ(is_.levhalar.size(), 1u);
    EXPECT_TRUE(is_.levhalar[0].parcalar.empty());
    EXPECT_TRUE(n->_geri_al());
    EXPECT_TRUE(is_.levhalar.empty());
}

// Parts only ticked are added as selected ones are; with nothing selected
// or ticked the command says what it needs.
TEST_F(PanellerTest, IsaretliParcalarAktifLevhayaEklenir) {
    Is& is_ = *n->is_;
    ASSERT_FALSE(is_.levhalar.empty());
    n->liste_secili.clear();
    n->liste_isaretli.clear();
    sol->_secileni_aktif_levhaya();
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("Önce listeden parça seçin."), std::string::npos) << log;
    const int t = sol->_liste_gorunen.back();
    n->liste_isaretli = {t};
    const Levha* l = n->levha();
    ASSERT_NE(l, nullptr);
    const std::size_t once = l->parcalar.size();
    sol->_secileni_aktif_levhaya();
    l = n->levha();
    ASSERT_EQ(l->parcalar.size(), once + 1);
    EXPECT_EQ(l->parcalar.back().tur, t);
}

// A part past the largest size the engine places is set aside as the
// automatic run sets it aside: no stand-in on the sheet, the run's line.
TEST_F(PanellerTest, CokBuyukParcaAktifLevhayaEklenmez) {
    Is& is_ = *n->is_;
    is_.parca_ekle({geometriden_parca("Çubuk", "", {{0, 0}, {3000000, 0}, {3000000, 10}, {0, 10}}, {})});
    n->motor->yenile();
    n->_tumunu_yenile();
    const int t = static_cast<int>(is_.parcalar.size()) - 1;
    n->liste_secili = {t};
    sol->_secileni_aktif_levhaya();
    ASSERT_GE(n->tv.aktif, 0);
    for (const Levha& l : is_.levhalar)
        for (const Yerlesim& y : l.parcalar) EXPECT_NE(y.tur, t);
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("⚠ Yerleştirilebilecek ölçüden (2500000 mm) büyük olduğu için dizilmedi: Çubuk"), std::string::npos)
        << log;
}

TEST_F(PanellerTest, SagTikMenusuSatiriSecerVeGirisleriniKurar) {
    n->liste_secili = {sol->_liste_gorunen[2], sol->_liste_gorunen[3]};
    n->liste_isaretli = {sol->_liste_gorunen[0]};
    tk::Olay e;
    e.x = static_cast<int>(80 * K());
    e.y = static_cast<int>((64 + 30) * K());
    e.kok_x = 300;
    e.kok_y = 300;
    sol->_liste_sag_tik(e);
    EXPECT_EQ(n->liste_secili, std::set<int>{sol->_liste_gorunen[1]});
    EXPECT_EQ(n->liste_isaretli, std::set<int>{sol->_liste_gorunen[0]});
    const std::string m = sol->son_menu;
    ASSERT_TRUE(y->var_mi(m));
    std::map<std::string, int> turler;
    const int son = static_cast<int>(y->cagir(m, "index", "end").tam());
    for (int i = 0; i <= son; ++i) ++turler[y->cagir(m, "type", i).metin()];
    // Without a shell the library entry is left out.
    EXPECT_EQ(turler["command"], 15);
    EXPECT_EQ(turler["cascade"], 3);
    EXPECT_EQ(turler["separator"], 4);
    y->cagir(m, "unpost");
    if (const std::string g = y->cagir("grab", "current").metin(); !g.empty()) y->cagir("grab", "release", g);
    // A right click below the last row does nothing.
    e.y = static_cast<int>((64.0 * static_cast<double>(sol->_liste_gorunen.size()) + 10) * K()) -
          static_cast<int>(y->cagir(sol->liste, "canvasy", 0).ondalik());
    sol->_liste_sag_tik(e);
    EXPECT_EQ(sol->son_menu, m);
}

// On a shop's 1366-pixel screen (and a narrower one) the side panes keep
// their widths, never less than their minimums: the middle pane, whose
// bottom bar asks for more, gives way.
TEST_F(PanellerTest, YanBolmelerGenisliginiKorurOrtaBolmeDaralir) {
    tuval_araclarini_bagla();
    n.reset();
    n = std::make_unique<NestPenceresi>(*y, ".", nullptr, ornek::iki_levhali(), Kutular{});
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    const int ekran = static_cast<int>(y->cagir("winfo", "screenwidth", n->pen()).tam());
    auto gen = [&](const std::string& w) { return static_cast<int>(y->cagir("winfo", "width", w).tam()); };
    for (int W : {1366, 1024}) {
        W = std::min(W, ekran);
        if (2 * static_cast<int>(250 * K()) + 400 + 8 > W) continue;  // no room for the three panes at this scale
        y->cagir("wm", "geometry", n->pen(), std::to_string(W) + "x740+0+0");
        ASSERT_TRUE(y->bekle([&] {
            return gen(n->pen()) == W && gen(n->sol_cerceve) + gen(n->orta_cerceve) + gen(n->sag_cerceve) + 8 == W;
        }, velmorak::test::BEKLEME)) << W;
        EXPECT_EQ(gen(n->sag_cerceve), static_cast<int>(250 * K())) << W;
        EXPECT_EQ(gen(n->sol_cerceve), static_cast<int>(250 * K())) << W;
        EXPECT_GE(gen(n->orta_cerceve), 400) << W;
    }
}

// The part on the cursor: once a type is used up, the next comes from the
// parts list as it is shown (sorted by name here), not in number order.
TEST_F(PanellerTest, ImlectekiParcaListeSirasiylaSonrakineGecer) {
    tuval_araclarini_bagla();
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
    for (const char* ad : {"C kutu", "B kutu", "A kutu"})
        is_.parca_ekle({geometriden_parca(ad, "", ornek::dikdortgen(0, 0, 100, 50), {})});
    for (auto& p : is_.parcalar) p->adet = 1;
    is_.levhalar.emplace_back(0, 1000.0, 500.0);
    n.reset();
    n = std::make_unique<NestPenceresi>(*y, ".", nullptr, std::move(is_), Kutular{});
    y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
    y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
    // The click below is aimed through the view of the final canvas: the
    // window must have taken its size first (late on a loaded machine).
    ASSERT_TRUE(y->bekle(
        [&] {
            return y->cagir("winfo", "width", n->pen()).tam() == 1200 && n->tam_cizim_sayisi > 0 &&
                   !n->ilk_yenileme_bekliyor();
        },
        velmorak::test::BEKLEME));
    y->pompala();
    sol = sol_paneli(*n);
    ASSERT_TRUE(sol && n->tuval_etkilesimi);
    n->tv.aktif = 0;
    n->_tam_gorunum();
    sol->_liste_sirala("ad");
    ASSERT_EQ(sol->_liste_gorunen, (std::vector<int>{2, 1, 0}));
    komut_calistir(*n, "_yapisik_baslat", {"0"});
    ASSERT_TRUE(n->tuval_etkilesimi->arac);
    const Nokta p = n->tv.g.ekran(500, 250);
    for (const char* o : {"<Motion>", "<ButtonPress-1>", "<ButtonRelease-1>"})
        y->cagir("event", "generate", n->tuval, o, "-x", static_cast<int>(p.x), "-y", static_cast<int>(p.y));
    ASSERT_TRUE(y->bekle([&] { return n->is_->levhalar[0].parcalar.size() == 1u; }, velmorak::test::BEKLEME))
        << n->is_->levhalar[0].parcalar.size();
    // "C kutu" is placed; below it in the list nothing is left, so the list
    // starts over from the top: "A kutu" (number 2), not number 1.
    ASSERT_TRUE(n->tuval_etkilesimi->arac);
    EXPECT_EQ(n->tuval_etkilesimi->arac->tur, 2);
    nest_kancalari().orta_araclar = nullptr;
}

namespace {

// The panels with the canvas's mouse handling, for drags from the list.
class ListedenTuvaleTest : public PanellerTuvalTest {
protected:
    // A mouse event of the list at a screen point (the button held, as the
    // implicit grab sends them wherever the pointer is).
    void liste_olayi(const std::string& tur, int rx, int ry, int durum = 0) {
        const int x = rx - static_cast<int>(y->cagir("winfo", "rootx", sol->liste).tam());
        const int yy = ry - static_cast<int>(y->cagir("winfo", "rooty", sol->liste).tam());
        y->cagir("event", "generate", sol->liste, tur, "-x", x, "-y", yy, "-rootx", rx, "-rooty", ry, "-state", durum);
        y->pompala();
    }
    Nokta tuval_koku(double x, double yy) {
        return {y->cagir("winfo", "rootx", n->tuval).tam() + x, y->cagir("winfo", "rooty", n->tuval).tam() + yy};
    }
    // The first point of the outline the tool draws, or none.
    std::optional<std::pair<double, double>> arac_cizgisi() {
        for (const std::string& i : y->cagir(n->tuval, "find", "withtag", "arac").metinler())
            if (y->cagir(n->tuval, "type", i).metin() == "line") {
                const auto c = y->cagir(n->tuval, "coords", i).liste();
                return std::pair{c[0].ondalik(), c[1].ondalik()};
            }
        return std::nullopt;
    }
};

}  // namespace

TEST_F(ListedenTuvaleTest, SuruklenenParcaImleciIzlerDisaBirakilincaGider) {
    TuvalEtkilesimi* t = n->tuval_etkilesimi;
    ASSERT_NE(t, nullptr);
    const int lx = static_cast<int>(y->cagir("winfo", "rootx", sol->liste).tam() + 80 * K());
    const int ly = static_cast<int>(y->cagir("winfo", "rooty", sol->liste).tam() + 10 * K());
    const std::size_t kopya = n->levha()->parcalar.size();
    const double W = y->cagir("winfo", "width", n->tuval).tam(), H = y->cagir("winfo", "height", n->tuval).tam();
    // Pressed on row 0 and dragged over the canvas: the part is drawn under
    // the pointer at once, and follows it while the button is held.
    liste_olayi("<ButtonPress-1>", lx, ly);
    Nokta p = tuval_koku(W / 2, H / 2);
    liste_olayi("<B1-Motion>", static_cast<int>(p.x), static_cast<int>(p.y), 0x100);
    ASSERT_TRUE(t->arac);
    EXPECT_EQ(t->arac->tip, "yapisik");
    const auto once = arac_cizgisi();
    ASSERT_TRUE(once);
    p = tuval_koku(W / 2 + 60, H / 2 + 40);
    liste_olayi("<B1-Motion>", static_cast<int>(p.x), static_cast<int>(p.y), 0x100);
    const auto sonra = arac_cizgisi();
    ASSERT_TRUE(sonra);
    EXPECT_NEAR(sonra->first - once->first, 60, 2);
    EXPECT_NEAR(sonra->second - once->second, 40, 2);
    // Released back over the list: nothing placed, the part on the cursor goes.
    liste_olayi("<ButtonRelease-1>", lx, ly + 20);
    EXPECT_FALSE(t->arac);
    EXPECT_FALSE(arac_cizgisi());
    EXPECT_EQ(n->levha()->parcalar.size(), kopya);
    // Dropped on the canvas: the part stays on the cursor, nothing placed
    // yet. (Pressed away from the first press: Tk would take a second
    // press there for a double click.)
    liste_olayi("<ButtonPress-1>", lx + static_cast<int>(60 * K()), ly);
    liste_olayi("<B1-Motion>", static_cast<int>(p.x), static_cast<int>(p.y), 0x100);
    liste_olayi("<ButtonRelease-1>", static_cast<int>(p.x), static_cast<int>(p.y));
    ASSERT_TRUE(t->arac);
    EXPECT_EQ(t->arac->tip, "yapisik");
    EXPECT_EQ(n->levha()->parcalar.size(), kopya);
    t->_arac_bitir(true);
}

// A manual cut order clicked on the canvas and left by a click on another
// result card is stored on the result it was clicked on, and said so.
TEST_F(PanellerTuvalTest, SonucKartinaGecisElleSirayiSaklar) {
    ASSERT_TRUE(n->tuval_etkilesimi);
    ASSERT_EQ(n->tv.aktif, 0);
    ASSERT_GE(n->is_->levhalar[0].parcalar.size(), 3u);
    ASSERT_FALSE(n->is_->levhalar[0].elle_sira.has_value());
    komut_calistir(*n, "_mod_degistir", {"elle_sira"});
    ASSERT_EQ(n->tv.mod, "elle_sira");
    // Three copies, each clicked at a point of its own plate (off its holes)
    // as the view stands at that moment, in an order of their own.
    const Levha& l = n->is_->levhalar[0];
    auto nokta = [&](int i) -> std::optional<Nokta> {
        const auto k = n->tv.kontur.al(*n->is_, l.parcalar[static_cast<std::size_t>(i)]).kutu;
        for (double fx = 0.05; fx < 1; fx += 0.1)
            for (double fy = 0.05; fy < 1; fy += 0.1) {
                const Nokta p = n->tv.g.ekran(k[0] + fx * (k[2] - k[0]), k[1] + fy * (k[3] - k[1]));
                const Nokta q{static_cast<double>(std::lround(p.x)), static_cast<double>(std::lround(p.y))};
                if (isabet(*n->is_, &l, n->tv.g, n->tv.kontur, q.x, q.y) == i) return q;
            }
        return std::nullopt;
    };
    const std::vector<int> sira{2, 0, 1};
    long saat = 100000;
    for (int i : sira) {
        const std::optional<Nokta> p = nokta(i);
        ASSERT_TRUE(p) << i;
        saat += 1000;  // never a double click
        for (const char* t : {"<ButtonPress-1>", "<ButtonRelease-1>"})
            y->cagir("event", "generate", n->tuval, t, "-x", p->x, "-y", p->y, "-button", 1, "-time", saat);
        y->pompala();
    }
    ASSERT_EQ(n->tv.elle_sira, sira);
    tikla(sag->levha_liste, 100, 64 + 30);
    EXPECT_EQ(n->tv.aktif, 1);
    EXPECT_EQ(n->tv.mod, "sec");
    EXPECT_EQ(n->is_->levhalar[0].elle_sira, std::optional<std::vector<int>>(sira));
    EXPECT_FALSE(n->is_->levhalar[1].elle_sira.has_value());
    EXPECT_EQ(n->is_->ayarlar["sira_yontemi"], "Elle");
    EXPECT_NE(y->cagir(n->log_cizim, "get", "1.0", "end").metin().find("Manuel kesim sırası kaydedildi (3 parça"),
              std::string::npos);
    EXPECT_TRUE(n->_geri_al());
    EXPECT_FALSE(n->is_->levhalar[0].elle_sira.has_value());
}
