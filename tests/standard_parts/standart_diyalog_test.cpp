// The standard-part window driven like a person: the form's live preview, a
// rectangle sketched by typed lengths with snapping, a dimension unlocked and
// changed, the part added; the window's result through its entry function;
// the remnant choice of the sketch card.
#include "ortak/pencere_kosucusu.h"
#include "standard_parts/standart_diyalog.h"

#include "pencere_ortak.h"
#include "tk/eksik_kaydi.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <algorithm>
#include <cmath>

using namespace velmorak;
using namespace velmorak::dialogs::test;

using StandartDiyalogTest = standard_parts::test::PencereTest;

TEST_F(StandartDiyalogTest, OnizlemeVeCizilenDikdortgenParcaOlur) {
    const std::vector<Stok> stoklar{Stok("Tam levha", 3000, 1500), Stok("Artık A", 1250, 800, 1, true)};
    StandartParcaDiyalogu d(*y, ".ana", stoklar);
    ASSERT_TRUE(gorunur(d.pen));
    EXPECT_TRUE(bekle([&] { return y->cagir("grab", "current").metin() == d.pen; }));  // modal
    EXPECT_EQ(d.tur, "Dikdörtgen");
    EXPECT_EQ(metin(d.baslik), "Dikdörtgen");
    EXPECT_EQ(d.adet_var.al(), "1");
    EXPECT_EQ(d.stoklar.size(), 1u);  // only the remnant sheet is offered
    // (Waited for by its figures, which read alike in any language.)
    ASSERT_TRUE(bekle([&] { return metin(d.olcu).find("200.0 × 100.0 mm") != std::string::npos; }));
    EXPECT_EQ(metin(d.olcu), "Dış ölçü 200.0 × 100.0 mm  —  net alan 200.0 cm²  —  0 delik");
    EXPECT_FALSE(y->cagir(d.tuval, "find", "all").liste().empty());

    // An emptied field shows the reason and an empty canvas; a decimal comma reads.
    d.vars[0].second.ata("");
    EXPECT_FALSE(metin(d.mesaj).empty());
    EXPECT_TRUE(y->cagir(d.tuval, "find", "all").liste().empty());
    EXPECT_EQ(metin(d.olcu), "");
    d.vars[0].second.ata("150,5");
    EXPECT_EQ(metin(d.mesaj), "");
    EXPECT_EQ(metin(d.olcu), "Dış ölçü 150.5 × 100.0 mm  —  net alan 150.5 cm²  —  0 delik");
    d.vars[0].second.ata("inf");
    EXPECT_FALSE(metin(d.mesaj).empty());

    // The sketch card, chosen by a click on its card.
    olay(d.kart(OZEL), "<Button-1>", {20, 20});
    olay(d.kart(OZEL), "<ButtonRelease-1>", {20, 20});
    ASSERT_EQ(d.tur, OZEL);
    ASSERT_TRUE(d.ozel);
    OzelCizim& e = *d.ozel;
    ASSERT_TRUE(gorunur(e.tuval));
    ASSERT_TRUE(bekle([&] { return !e._ilk_sigdir; }));
    EXPECT_EQ(y->cagir(e.kalan_kutusu, "cget", "-values").metinler(),
              (std::vector<std::string>{"Yok", "Elle gir", "Artık A (1250 × 800)"}));

    // The first corner snaps to the grid point next to the click.
    hareket(e, e.gor.ekran(2.1, 1.3));
    olay(e.tuval, "<Button-1>", e.gor.ekran(2.1, 1.3));
    olay(e.tuval, "<ButtonRelease-1>", e.gor.ekran(2.1, 1.3));
    ASSERT_EQ(e.noktalar, (Nokta_listesi{{0, 0}}));
    // Typed lengths in the pointer's direction, each edge locked. The focus
    // first: waiting for it runs events, which could move the pointer state.
    ASSERT_TRUE(odakla(e.tuval));
    hareket(e, e.gor.ekran(60, 3));
    yaz(e.tuval, "200");
    hareket(e, e.gor.ekran(203, 60));
    yaz(e.tuval, "100");
    hareket(e, e.gor.ekran(120, 97));
    yaz(e.tuval, "200");
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{0, 0}, {200, 0}, {200, 100}, {0, 100}}));
    EXPECT_EQ(e.kilit, (std::set<int>{0, 1, 2}));
    tus(e.tuval, "c");
    ASSERT_TRUE(e.kapali);
    EXPECT_EQ(e.arac, "duzenle");
    EXPECT_EQ(e.arac_var.al(), "duzenle");
    EXPECT_EQ(metin(d.mesaj), "");

    // Unlock the top edge from its menu, then give the bottom edge 250 mm.
    const Nokta ust = e.gor.ekran(100, 100);
    const std::string menu = e._sag_tik(ust.x, ust.y, 0, 0);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(y->cagir(menu, "entrycget", 0, "-label").metin(), "Ölçü kilidini aç");
    // As a click on the entry does: the menu goes (with its grab), then the command runs.
    y->cagir("tk::MenuUnpost", menu);
    y->cagir(menu, "invoke", 0);
    EXPECT_EQ(e.kilit, (std::set<int>{0, 1}));
    const Nokta alt = e.gor.ekran(100, 0);
    hareket(e, alt);
    for (int i = 0; i < 2; ++i) {
        olay(e.tuval, "<Button-1>", alt);
        olay(e.tuval, "<ButtonRelease-1>", alt);
    }
    ASSERT_TRUE(e._kutu);
    const std::string giris = e._kutu->first + ".i.e";
    EXPECT_EQ(y->cagir(giris, "get").metin(), "200 0");
    giris_yaz(*y, giris, "250");
    tus(giris, "Return");
    EXPECT_FALSE(e._kutu);
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{0, 0}, {250, 0}, {250, 100}, {0, 100}}));
    EXPECT_EQ(e.kilit, (std::set<int>{0, 1}));
    EXPECT_EQ(metin(e.olcu), "Dış ölçü 250.0 × 100.0 mm  —  0 delik");

    d.ad_var.ata("  Kapak ");
    y->cagir(metinli(*y, d.pen, "Ekle"), "invoke");
    ASSERT_EQ(d.eklenenler.size(), 1u);
    const Parca& p = *d.eklenenler[0];
    EXPECT_EQ(p.ad, "Kapak");
    EXPECT_EQ(p.adet, 1);
    EXPECT_NEAR(alan_hesapla(p.dis), 25000.0, 1e-6);
    EXPECT_EQ(metin(d.durum), "Eklendi: Kapak ×1  (bu pencereden toplam 1 parça)");

    // Undo brings the open outline back with the draw tool.
    for (int i = 0; i < 3; ++i) tus(e.tuval, "z", 4);
    EXPECT_FALSE(e.kapali);
    EXPECT_EQ(e.arac_var.al(), "ciz");

    y->cagir(metinli(*y, d.pen, "Kapat"), "invoke");
    EXPECT_FALSE(y->var_mi(d.pen));
    EXPECT_EQ(d.eklenenler.size(), 1u);
}

// The sketch card's tool row in the window as it opens: every control gets
// the width it asks for, the grid step box "Izgara" at its end included,
// and the box takes a typed step.
TEST_F(StandartDiyalogTest, EskizAracSirasiSigar) {
    StandartParcaDiyalogu d(*y, ".ana", {});
    ASSERT_TRUE(gorunur(d.pen));
    olay(d.kart(OZEL), "<Button-1>", {20, 20});
    olay(d.kart(OZEL), "<ButtonRelease-1>", {20, 20});
    ASSERT_TRUE(d.ozel);
    OzelCizim& e = *d.ozel;
    ASSERT_TRUE(gorunur(e.tuval));
    y->cagir("update");
    const std::string sira = y->cagir("winfo", "parent", e.tuval).metin() + ".arac";
    const auto ogeler = y->cagir("pack", "slaves", sira).metinler();
    ASSERT_GE(ogeler.size(), 9u);
    for (const std::string& w : ogeler) {
        EXPECT_TRUE(y->cagir("winfo", "ismapped", w).mantik()) << w;
        EXPECT_GE(y->cagir("winfo", "width", w).tam(), y->cagir("winfo", "reqwidth", w).tam()) << w;
    }
    const std::string kutu = sira + ".izgara";
    EXPECT_GE(y->cagir("winfo", "width", kutu).tam(), 40);
    giris_yaz(*y, kutu, "25");
    EXPECT_EQ(e.izgara_var.al(), "25");
}

// Each shape's card shows its form: one label per dimension, in the
// catalogue's order (the English run judges every label of the 21 forms).
TEST_F(StandartDiyalogTest, HerSeklinFormuAlanlariniGosterir) {
    StandartParcaDiyalogu d(*y, ".ana", {});
    for (const StandartTur& tur : TURLER()) {
        d.sec(tur.ad);
        ASSERT_EQ(d.vars.size(), tur.alanlar.size()) << tur.ad;
        std::string form;
        for (const std::string& c : y->cagir("winfo", "children", d.ayar).metinler())
            if (c.rfind(d.ayar + ".form", 0) == 0) form = c;
        ASSERT_FALSE(form.empty()) << tur.ad;
        for (std::size_t i = 0; i < tur.alanlar.size(); ++i)
            EXPECT_EQ(metin(form + ".l" + std::to_string(i)), t(tur.alanlar[i].etiket)) << tur.ad;
    }
}

// With English shown the remnant list names a coil plate kept as a remnant
// as every window does ("Coil 1250"), and choosing it gives its size.
TEST_F(StandartDiyalogTest, KalanListesiRuloPlakasiniGosterilenDildeAdlar) {
    // A coil plate the shop keeps as a remnant.
    std::vector<Stok> stoklar{rulo_plakasi(1250, 3000, 10)};
    stoklar[0].artik = true;
    // The English run keeps its language; the Turkish one turns English on here.
    const bool ingilizce = dil::ingilizce();
    if (!ingilizce) dil::kur("en");
    std::vector<std::string> liste;
    std::optional<std::pair<double, double>> kalan;
    {
        StandartParcaDiyalogu d(*y, ".ana", stoklar);
        d.sec(OZEL);
        OzelCizim& e = *d.ozel;
        liste = y->cagir(e.kalan_kutusu, "cget", "-values").metinler();
        if (liste.size() == 3) {
            e.kalan_var.ata(liste[2]);
            y->cagir("event", "generate", e.kalan_kutusu, "<<ComboboxSelected>>");
            kalan = e.kalan();
        }
    }
    if (!ingilizce) dil::detail::sifirla();
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[2], "Coil 1250 (3000 × 1250)");
    EXPECT_EQ(kalan, std::make_pair(3000.0, 1250.0));
}

TEST_F(StandartDiyalogTest, KalanSeciminiSirasiylaBulur) {
    // Two remnant sheets of one name: each entry gives its own sheet's size.
    const std::vector<Stok> stoklar{Stok("Artık", 1250, 800, 1, true), Stok("Artık", 600, 400, 1, true)};
    StandartParcaDiyalogu d(*y, ".ana", stoklar);
    d.sec(OZEL);
    OzelCizim& e = *d.ozel;
    EXPECT_EQ(y->cagir(e.dolu, "cget", "-state").metin(), "disabled");
    const auto liste = y->cagir(e.kalan_kutusu, "cget", "-values").metinler();
    ASSERT_EQ(liste.size(), 4u);
    e.kalan_var.ata(liste[3]);
    y->cagir("event", "generate", e.kalan_kutusu, "<<ComboboxSelected>>");
    EXPECT_EQ(e.kalan(), std::make_pair(600.0, 400.0));
    EXPECT_EQ(y->cagir(e.dolu, "cget", "-state").metin(), "normal");
    y->cagir(e.dolu, "invoke");
    EXPECT_TRUE(e.kapali);
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{0, 0}, {600, 0}, {600, 400}, {0, 400}}));
    EXPECT_EQ(metin(e.sigar), "✓ Kalan parçanın içinde");
    e.kalan_var.ata("Elle gir");
    y->cagir("event", "generate", e.kalan_kutusu, "<<ComboboxSelected>>");
    e.kg_var.ata("1250,5");
    EXPECT_EQ(e.kalan(), std::make_pair(1250.5, 300.0));
    e.kg_var.ata("inf");
    EXPECT_FALSE(e.kalan());
    // A typed value for an item that no longer exists does nothing.
    e._kenar_boyu(9, "100");
    e._delik_koy(0, "1 2 3");
    EXPECT_EQ(e.noktalar.size(), 4u);
}

TEST_F(StandartDiyalogTest, GirisIsleviEklenenleriDondurur) {
    std::vector<std::string> adlar;
    auto z = y->sonra(0, [&] { velmorak::test::govdeyi_calistir(*y, ".ana", [&] {
        const std::string pen = y->cagir("winfo", "children", ".ana").metinler().back();
        gorunur(pen);
        y->cagir(metinli(*y, pen, "Ekle"), "invoke");
        y->cagir(metinli(*y, pen, "Ekle"), "invoke");
        // A refused quantity: the warning box, nothing added.
        const std::string adet = pen + ".ana.sag.alt.satir.adet";
        ASSERT_TRUE(y->var_mi(adet));
        giris_yaz(*y, adet, "0");
        mesaji_yanitla(pen);
        y->cagir(metinli(*y, pen, "Ekle"), "invoke");
        giris_yaz(*y, adet, "1e999");
        mesaji_yanitla(pen);
        y->cagir(metinli(*y, pen, "Ekle ve kapat"), "invoke");
        ASSERT_TRUE(y->var_mi(pen));
        tus(pen, "Escape");
    }); });
    auto guvenlik = velmorak::test::pencere_bekcisi(*y, ".ana", 8000);
    const auto parcalar = standart_parca_diyalogu(*y, ".ana", {});
    ASSERT_EQ(parcalar.size(), 2u);
    EXPECT_EQ(parcalar[0]->ad, "Dikdörtgen 200x100");
    EXPECT_EQ(parcalar[1]->ad, "Dikdörtgen 200x100");
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[0], "Adet en az 1 olmalı.");
    EXPECT_FALSE(mesajlar[1].empty());
}

TEST_F(StandartDiyalogTest, SuruklemeTekerlekVeSilme) {
    StandartParcaDiyalogu d(*y, ".ana");
    d.sec(OZEL);
    OzelCizim& e = *d.ozel;
    ASSERT_TRUE(gorunur(e.tuval));
    ASSERT_TRUE(bekle([&] { return !e._ilk_sigdir; }));
    e.noktalar = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    e.kapali = true;
    e.kilit = {0};
    e.arac_var.ata("duzenle");
    e._arac_degisti();
    y->cagir("update");

    // Dragging corner 1 carries corner 0 along its locked edge; one undo step.
    const Nokta k1 = e.gor.ekran(200, 0);
    // (On a display shared with other tests the first motion is now and
    // then not delivered: moved again by a pixel until it is.)
    int j = 0;
    EXPECT_TRUE(bekle([&] {
        hareket(e, {k1.x + (j++ % 3), k1.y});
        return e.uzerinde == Isaret{"kose", 1};
    }));
    EXPECT_EQ(y->cagir(e.tuval, "cget", "-cursor").metin(), "fleur");
    const auto geri = e.geri.size();
    olay(e.tuval, "<Button-1>", k1);
    olay(e.tuval, "<B1-Motion>", e.gor.ekran(210.3, 9.6), 256);
    olay(e.tuval, "<ButtonRelease-1>", e.gor.ekran(210.3, 9.6), 256);
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{10, 10}, {210, 10}, {200, 100}, {0, 100}}));
    EXPECT_EQ(e.geri.size(), geri + 1);
    EXPECT_FALSE(e.surukle);

    // The wheel zooms about the pointer through the shared router.
    const double k = e.gor.k;
    const Nokta p{300, 200};
    const Nokta once = e.gor.dunya(p.x, p.y);
    const int rx = static_cast<int>(y->cagir("winfo", "rootx", e.tuval).tam());
    const int ry = static_cast<int>(y->cagir("winfo", "rooty", e.tuval).tam());
    y->cagir("event", "generate", e.tuval, "<Button-4>", "-x", 300, "-y", 200, "-rootx", rx + 300, "-rooty", ry + 200);
    EXPECT_NEAR(e.gor.k, k * 1.2, 1e-9);
    const Nokta sonra = e.gor.dunya(p.x, p.y);
    EXPECT_NEAR(sonra.x, once.x, 1e-6);
    EXPECT_NEAR(sonra.y, once.y, 1e-6);
    y->cagir("event", "generate", e.tuval, "<Button-5>", "-x", 300, "-y", 200, "-rootx", rx + 300, "-rooty", ry + 200);
    EXPECT_NEAR(e.gor.k, k, 1e-9);

    // Delete over a corner removes it and renumbers the locks.
    ASSERT_TRUE(odakla(e.tuval));
    hareket(e, e.gor.ekran(200, 100));
    ASSERT_EQ(e.uzerinde, (Isaret{"kose", 2}));
    tus(e.tuval, "Delete");
    EXPECT_EQ(e.noktalar, (Nokta_listesi{{10, 10}, {210, 10}, {0, 100}}));
    EXPECT_EQ(e.kilit, (std::set<int>{0}));
    EXPECT_FALSE(e.uzerinde);
    // Escape in the edit tool is not the editor's: the window closes.
    tus(e.tuval, "Escape");
    EXPECT_FALSE(y->var_mi(d.pen));
}

TEST_F(StandartDiyalogTest, GirisKutusuDeliklerVeSagTik) {
    StandartParcaDiyalogu d(*y, ".ana");
    d.sec(OZEL);
    OzelCizim& e = *d.ozel;
    ASSERT_TRUE(gorunur(e.tuval));
    ASSERT_TRUE(bekle([&] { return !e._ilk_sigdir; }));

    // A right click in the draw tool with two corners only says why.
    e.noktalar = {{0, 0}, {100, 0}};
    e._sag_tik(10, 10, 0, 0);
    EXPECT_EQ(metin(d.mesaj), "Kapatmak için en az 3 köşe çizin.");
    EXPECT_FALSE(e.kapali);

    e.noktalar = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
    e.delikler = {{"dikdortgen", 52.5, 40, 0, 60, 20, 0.0}};
    e._sag_tik(10, 10, 0, 0);
    ASSERT_TRUE(e.kapali);
    EXPECT_EQ(e.arac, "duzenle");

    // Double clicks fill the box with the item's values.
    auto cift = [&](Nokta p) {
        hareket(e, p);
        for (int i = 0; i < 2; ++i) {
            olay(e.tuval, "<Button-1>", p);
            olay(e.tuval, "<ButtonRelease-1>", p);
        }
        EXPECT_TRUE(e._kutu);
        return e._kutu ? y->cagir(e._kutu->first + ".i.e", "get").metin() : std::string();
    };
    EXPECT_EQ(cift(e.gor.ekran(52.5, 40)), "52.5 40 60 20 0");
    EXPECT_EQ(metin(e._kutu->first + ".i.l"), "X Y G Y r");
    EXPECT_EQ(cift(e.gor.ekran(300, 200)), "90");
    EXPECT_EQ(cift(e.gor.ekran(150, 200)), "300 180");

    // Escape in the box closes only the box; a redraw keeps an open box.
    const std::string giris = e._kutu->first + ".i.e";
    tus(giris, "Escape");
    EXPECT_FALSE(e._kutu);
    EXPECT_TRUE(y->var_mi(d.pen));
    cift(e.gor.ekran(52.5, 40));
    const std::string kimlik = e._kutu->second;
    e.yenile();
    EXPECT_EQ(y->cagir(e.tuval, "find", "all").metinler().back(), kimlik);
    // The hole's values: a text that does not read changes nothing, and the
    // refusal stays shown over redraws until the sketch changes.
    const std::string g2 = e._kutu->first + ".i.e";
    const auto geri = e.geri.size();
    giris_yaz(*y, g2, "10 20 inf 5");
    tus(g2, "Return");
    EXPECT_FALSE(e._kutu);
    EXPECT_EQ(e.delikler[0].g, 60);
    EXPECT_EQ(e.geri.size(), geri);
    EXPECT_EQ(metin(d.mesaj), "Delik değerlerini sayı olarak yazın.");
    hareket(e, e.gor.ekran(150, 100));
    EXPECT_EQ(metin(d.mesaj), "Delik değerlerini sayı olarak yazın.");
    e.r_var.ata("5");
    EXPECT_EQ(metin(d.mesaj), "");

    // "Temizle" can be undone; the closed sketch comes back in the edit tool.
    y->cagir(metinli(*y, e.cer, "Temizle"), "invoke");
    EXPECT_TRUE(e.noktalar.empty());
    EXPECT_EQ(e.arac, "ciz");
    y->cagir(metinli(*y, e.cer, "Geri al"), "invoke");
    EXPECT_EQ(e.noktalar.size(), 4u);
    EXPECT_EQ(e.arac, "duzenle");
    EXPECT_EQ(e.arac_var.al(), "duzenle");
    EXPECT_EQ(metin(d.mesaj), "Şekil kapalı: köşeleri Düzenle ile değiştirin ya da Temizle ile yeniden çizin.");
    d._kapat();
}

// In a window of 1024 × 700 the sketch card's remnant bar and tool row are
// whole: the right pane keeps the width it asks, the card list takes the
// rest (one column there), and the blue help line wraps at the width the
// pane gives it. In a wide window the card columns share the list's width:
// no empty strip beside them.
TEST_F(StandartDiyalogTest, DarPenceredeCizimCubuklariTam) {
    const std::vector<Stok> stoklar{Stok("Artık A", 1250, 800, 1, true)};
    StandartParcaDiyalogu d(*y, ".ana", stoklar);
    ASSERT_TRUE(gorunur(d.pen));
    olay(d.kart(OZEL), "<Button-1>", {20, 20});
    ASSERT_EQ(d.tur, OZEL);
    for (const char* g : {"1024x700+0+0", "1366x768+0+0", "1024x700+0+0"}) {
        y->cagir("wm", "geometry", d.pen, g);
        y->cagir("update");
        y->cagir("update");
        EXPECT_EQ(tk::kirpik_metinler(*y, d.pen), std::vector<std::string>{}) << g;
        const std::string ipucu = d.ozel->ipucu;
        ASSERT_FALSE(metin(ipucu).empty());
        const long long ig = y->cagir("winfo", "width", ipucu).tam();
        EXPECT_LE(y->cagir(ipucu, "cget", "-wraplength").tam(), ig) << g;
        EXPECT_LE(y->cagir("winfo", "rootx", ipucu).tam() + ig,
                  y->cagir("winfo", "rootx", d.pen).tam() + y->cagir("winfo", "width", d.pen).tam())
            << g;
        // The first row's cards: the strip right of the last is no wider
        // than the room between two of them.
        auto sol = [&](std::size_t i) { return y->cagir("winfo", "rootx", d.kartlar[i].second).tam(); };
        auto sag = [&](std::size_t i) { return sol(i) + y->cagir("winfo", "width", d.kartlar[i].second).tam(); };
        auto satir = [&](std::size_t i) {
            const std::vector<std::string> b = y->cagir("grid", "info", d.kartlar[i].second).metinler();
            return std::find(b.begin(), b.end(), "-row")[1];
        };
        std::size_t son = 0;
        while (son + 1 < d.kartlar.size() && satir(son + 1) == satir(0)) ++son;
        if (std::string(g).rfind("1024", 0) == 0) continue;  // one column beside the sketch
        ASSERT_GE(son, 1u) << g;
        const long long liste_sag =
            y->cagir("winfo", "rootx", d.kart_tuval).tam() + y->cagir("winfo", "width", d.kart_tuval).tam();
        EXPECT_LE(liste_sag - sag(son), sol(1) - sag(0)) << g;
    }
}

// At the size the window gets on a 1024 × 700 screen (1004 × 660, and a
// little less inside a window manager's frame) and on a 1366 × 768 one, in
// Turkish and in English, with a remnant plate in the
// job (the sketch card then shows its remnant bar): for every shape and the
// sketch card, each field, the preview, its size line and the buttons are
// shown whole inside the window, the line under the preview and the preview still
// some room of its own. The longest forms (eight fields) ask more than the
// pane holds; the preview gives way, never the line.
TEST_F(StandartDiyalogTest, KucukEkrandaOlcuSatiriVeDugmelerTam) {
    const std::string onceki = dil::etkin();
    auto alt_kenar = [&](const std::string& w) {
        return y->cagir("winfo", "rooty", w).tam() + y->cagir("winfo", "height", w).tam();
    };
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        StandartParcaDiyalogu d(*y, ".ana", {Stok("Artık A", 1250, 800, 1, true)});
        ASSERT_TRUE(gorunur(d.pen));
        const std::string db = d.pen + ".ana.sag.alt.dugmeler";
        std::vector<std::string> turler{OZEL};
        for (const StandartTur& tur : TURLER()) turler.push_back(tur.ad);
        // The least size the window keeps is the screen's on a small screen.
        y->cagir("wm", "minsize", d.pen, 1, 1);
        for (const char* g : {"1004x660+0+0", "990x656+0+0", "1346x728+0+0"}) {
            y->cagir("wm", "geometry", d.pen, g);
            for (const std::string& tur : turler) {
                d.sec(tur);
                if (tur == OZEL) {
                    // a closed outline with a hole: the line gives its size
                    OzelCizim& e = *d.ozel;
                    e.noktalar = {{0, 0}, {300, 0}, {300, 120}, {180, 120}, {120, 200}, {0, 200}};
                    e.kapali = true;
                    e.delikler = {{"daire", 60, 60, 0, 0, 0, 0}};
                    e.delikler[0].D = 30;
                    e.arac_var.ata("duzenle");
                    e._arac_degisti();
                }
                y->cagir("update");
                y->cagir("update");
                const std::string ad = std::string(dil_kodu) + " " + g + " " + tur;
                const long long pen_alt = alt_kenar(d.pen);
                const std::string tuval = tur == OZEL ? d.ozel->tuval : d.tuval;
                const std::string olcu = tur == OZEL ? d.ozel->olcu : d.olcu;
                ASSERT_FALSE(metin(olcu).empty()) << ad;
                EXPECT_TRUE(y->cagir("winfo", "viewable", olcu).mantik()) << ad;
                EXPECT_GE(y->cagir("winfo", "height", olcu).tam(), y->cagir("winfo", "reqheight", olcu).tam()) << ad;
                EXPECT_LE(alt_kenar(olcu), y->cagir("winfo", "rooty", db).tam()) << ad;
                EXPECT_GE(y->cagir("winfo", "rooty", olcu).tam(), alt_kenar(tuval)) << ad;
                EXPECT_GE(y->cagir("winfo", "height", tuval).tam(), 150) << ad;
                std::string form;
                for (const std::string& c : y->cagir("winfo", "children", d.ayar).metinler())
                    if (c.rfind(d.ayar + ".form", 0) == 0) form = c;
                ASSERT_EQ(form.empty(), tur == OZEL) << ad;
                for (std::size_t i = 0; i < d.vars.size(); ++i) {
                    const std::string e = form + ".e" + std::to_string(i);
                    EXPECT_TRUE(y->cagir("winfo", "viewable", e).mantik()) << ad << " " << e;
                    EXPECT_LE(alt_kenar(e), y->cagir("winfo", "rooty", tuval).tam()) << ad << " " << e;
                }
                for (const char* b : {".ekle", ".ekle_kapat", ".kapat"}) {
                    EXPECT_TRUE(y->cagir("winfo", "viewable", db + b).mantik()) << ad << " " << b;
                    EXPECT_LE(alt_kenar(db + b), pen_alt) << ad << " " << b;
                }
                EXPECT_EQ(tk::kirpik_metinler(*y, d.pen), std::vector<std::string>{}) << ad;
            }
        }
        d._kapat();
    }
    if (onceki == "tr")
        dil::detail::sifirla();
    else
        dil::kur(onceki);
}
