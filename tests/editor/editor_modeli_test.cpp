// Part definitions of the editor model: naming, definitions at opening, one
// part from the selection, removal, regrouping, merging, kind changes, the
// file of each returned part and undo.
#include "editor/editor_modeli.h"

#include <gtest/gtest.h>

#include <limits>

#include "editor/editor_fikstur.h"

using namespace velmorak;
using namespace velmorak::editor_test;

namespace {

struct Kayitlar {
    std::vector<std::string> cizim, sistem, uyari, hata;
    int yenileme = 0;
};

Editor_modeli model(EOge_listesi ogeler, Kayitlar& k, const std::string& ad = "kapak.dxf") {
    Editor_modeli::Acilis a;
    a.ogeler = std::move(ogeler);
    a.ad = ad;
    a.dosya = "/is/" + ad;
    Editor_modeli m(std::move(a));
    m.kancalar.log = [&k](const std::string& t, bool sistem) { (sistem ? k.sistem : k.cizim).push_back(t); };
    m.kancalar.uyari = [&k](const std::string& b, const std::string& t) { k.uyari.push_back(b + ": " + t); };
    m.kancalar.hata = [&k](const std::string& b, const std::string& t) { k.hata.push_back(b + ": " + t); };
    m.kancalar.yenile = [&k] { ++k.yenileme; };
    return m;
}

ParcaRef parca(const std::string& ad) {
    return _parca_olustur(ad, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {});
}

std::vector<std::string> adlar(const Editor_modeli& m) {
    std::vector<std::string> r;
    for (const Tanim& t : m.tanimlar) r.push_back(t.ad);
    return r;
}

}  // namespace

TEST(EditorModeli, TanimAdlari) {
    Kayitlar k;
    Editor_modeli m = model({}, k, "C:\\işler\\kapak.dxf");
    EXPECT_EQ(m._taban_ad(), "kapak");
    m._tanim_ekle(parca("kapak-1"), {1}, {0, 0});
    m._tanim_ekle(parca("kapak-2"), {2}, {0, 0});
    m._tanim_ekle(parca("kapak-2"), {3}, {0, 0});
    EXPECT_EQ(adlar(m), (std::vector<std::string>{"kapak-1", "kapak-2", "kapak-3"}));
    EXPECT_EQ(m.tanimlar[2].parca->ad, "kapak-2");  // the record keeps its own name
    EXPECT_EQ(m.tanimlar[2].adet, 1);

    Editor_modeli n = model({}, k, "kapak.dxf");
    n._tanim_ekle(parca("kapak-1"), {1}, {0, 0});
    n._tanim_ekle(parca("kapak-3"), {2}, {0, 0});
    n._tanim_ekle(parca("kapak-3"), {3}, {0, 0});
    n._tanim_ekle(parca("flans"), {4}, {0, 0}, std::string("serbest ad"));
    EXPECT_EQ(adlar(n), (std::vector<std::string>{"kapak-1", "kapak-3", "kapak-4", "serbest ad"}));
}

TEST(EditorModeli, IlkTanimSaglamParcalar) {
    Kayitlar k;
    const EOge a = kare(0, 0, 50, 50), ic = cizgi(10, 10, 30, 10), b = kare(100, 0, 120, 20), c = kare(150, 0, 170, 30);
    Editor_modeli m = model({a, ic, b, c}, k);
    m._ilk_tanim();
    ASSERT_EQ(m.tanimlar.size(), 2u);
    EXPECT_EQ(m.tanimlar[0].uyeler, idler({&c}));  // larger first
    EXPECT_EQ(m.tanimlar[1].uyeler, idler({&b}));
    EXPECT_EQ(m.tanimlar[0].ad, "kapak-2");  // named in the check's order, the faulty part first
    EXPECT_EQ(*m.tanimlar[0].dosya, "/is/kapak.dxf");
    EXPECT_TRUE(m.geri.empty());
    ASSERT_TRUE(m.an);
    EXPECT_TRUE(m.hatali_idler.count(ic.id));
    EXPECT_GE(k.yenileme, 1);

    // Prepared data without definitions: nothing is defined automatically.
    Editor_modeli::Acilis ac;
    ac.ogeler = {kare(0, 0, 10, 10)};
    ac.hazir = Hazir_veri{};
    Editor_modeli h(std::move(ac));
    h._ilk_tanim();
    EXPECT_TRUE(h.tanimlar.empty());
    EXPECT_TRUE(h.an);
}

TEST(EditorModeli, TekParcaVeTanimSil) {
    Kayitlar k;
    const EOge a = kare(0, 0, 20, 20), b = kare(40, 0, 60, 20), d = daire(50, 10, 3);
    Editor_modeli m = model({a, b, d}, k);
    m._tek_parca();
    EXPECT_EQ(k.cizim.back(), "Önce parçanın çizgilerini seçin.");

    m._tanim_ekle(parca("kapak-1"), {a.id}, {0, 0});
    m._tanim_ekle(parca("kapak-2"), {b.id}, {40, 0});
    m._tanim_ekle(parca("x"), {999}, {0, 0});
    m.secili = idler({&a, &b});
    m._tek_parca();  // two squares side by side: no single part
    ASSERT_EQ(k.uyari.size(), 1u);
    EXPECT_EQ(k.uyari[0], "Bir parça olarak ayarla: 1 kapalı kontur dış hattın dışında — tek parça olamaz (her biri ayrı parça).");
    EXPECT_EQ(m.tanimlar.size(), 3u);
    EXPECT_TRUE(m.geri.empty());

    m.secili = idler({&b, &d});
    m._tek_parca();
    ASSERT_EQ(m.tanimlar.size(), 3u);
    EXPECT_EQ(m.tanimlar[2].ad, "kapak-4");  // proposed from three definitions
    EXPECT_EQ(m.tanimlar[2].uyeler, idler({&b, &d}));
    EXPECT_EQ(m.tanimlar[2].konum, (Nokta{40, 0}));
    EXPECT_EQ(m.tanimlar[2].parca->delikler.size(), 1u);
    EXPECT_EQ(k.cizim.back(), "komut: Parçayı tanımlayın — 'kapak-4' (1 delik)");
    EXPECT_TRUE(m.secili.empty());
    EXPECT_EQ(m.geri.size(), 1u);

    // Selected lines of no definition with a definition picked: nothing goes.
    m.secili = {12345};
    m.secili_tanim = 0;
    m._tanim_sil();
    EXPECT_EQ(m.tanimlar.size(), 3u);
    m.secili.clear();
    m._tanim_sil();
    EXPECT_EQ(adlar(m), (std::vector<std::string>{"x", "kapak-4"}));
    EXPECT_EQ(k.cizim.back(), "komut: Kısmı sil — 1 parça tanımı kaldırıldı (çizgiler duruyor).");
    EXPECT_FALSE(m.secili_tanim);

    ASSERT_TRUE(m.geri_al());
    ASSERT_TRUE(m.geri_al());
    EXPECT_EQ(adlar(m), (std::vector<std::string>{"kapak-1", "kapak-2", "x"}));
    EXPECT_TRUE(m.ileri_al());
    EXPECT_EQ(m.tanimlar.size(), 3u);
}

TEST(EditorModeli, YenidenGruplama) {
    Kayitlar k;
    const EOge plaka = kare(0, 0, 200, 100), s1 = kare(10, 10, 50, 50), s2 = kare(60, 10, 90, 40),
               s3 = daire(150, 50, 20);
    Editor_modeli m = model({plaka, s1, s2, s3}, k);
    std::string cevap = "Kesilmemiş";
    std::string sorulan;
    m.kancalar.gruplandirma = [&](const std::string& onceki) -> std::optional<std::string> {
        sorulan = onceki;
        if (cevap.empty()) return std::nullopt;
        return cevap;
    };
    m._tanim_ekle(parca("eski"), {s1.id}, {10, 10});
    m.tanimlar[0].adet = 7;
    m._yeniden_grupla();
    EXPECT_EQ(sorulan, "Otomatik");
    EXPECT_EQ(m.ayar["dis_cerceve"], "Kesilmemiş");
    ASSERT_EQ(m.tanimlar.size(), 3u);
    EXPECT_EQ(k.cizim.back(), "komut: Parçayı tanımlayın — 3 parça (dış çerçeve kesilmeyecek: 1)");
    // The part of exactly the old definition's lines keeps its name and count.
    const auto eski = std::find_if(m.tanimlar.begin(), m.tanimlar.end(), [&](const Tanim& t) { return t.uyeler == Kimlikler{s1.id}; });
    ASSERT_NE(eski, m.tanimlar.end());
    EXPECT_EQ(eski->ad, "eski");
    EXPECT_EQ(eski->adet, 7);
    EXPECT_FALSE(eski->dosya);

    cevap = "Parça";
    m._yeniden_grupla();
    EXPECT_EQ(sorulan, "Kesilmemiş");
    ASSERT_EQ(m.tanimlar.size(), 1u);
    EXPECT_EQ(m.tanimlar[0].parca->delikler.size(), 3u);
    EXPECT_EQ(k.cizim.back(), "komut: Parçayı tanımlayın — 1 parça");

    cevap = "";
    const auto geri_sayisi = m.geri.size();
    m._yeniden_grupla();
    EXPECT_EQ(m.geri.size(), geri_sayisi);
    EXPECT_EQ(m.tanimlar.size(), 1u);
}

TEST(EditorModeli, AyniParcalarBirlesir) {
    Kayitlar k;
    const EOge a = kaydirilmis(l_sekli(), 0, 0), b = kaydirilmis(l_sekli(), 50, 0), c = kaydirilmis(l_sekli(), 100, 0),
               ayna = kaydirilmis(l_ayna(), 150, 0), kutu = kare(200, 0, 210, 10);
    Editor_modeli m = model({a, b, c, ayna, kutu}, k);
    m._tanim_ekle(_parca_olustur("a", a.pts, {}), {a.id}, {0, 0});
    m._tanim_ekle(_parca_olustur("ayna", ayna.pts, {}), {ayna.id}, {150, 0});
    m._tanim_ekle(_parca_olustur("b", b.pts, {}), {b.id}, {50, 0});
    m._tanim_ekle(_parca_olustur("kutu", kutu.pts, {}), {kutu.id}, {200, 0});
    m._tanim_ekle(_parca_olustur("c", c.pts, {}), {c.id}, {100, 0});
    m.tanimlar[0].adet = 2;
    m.tanimlar[4].adet = 5;
    m._ayni_parcalari_birlestir();
    // The mirror image has the same box, area and hole count but stays a part
    // of its own.
    EXPECT_EQ(adlar(m), (std::vector<std::string>{"a", "ayna", "kutu"}));
    EXPECT_EQ(m.tanimlar[0].adet, 8);
    EXPECT_EQ(m.tanimlar[1].adet, 1);
    EXPECT_EQ(idler(m.ogeler), idler({&a, &ayna, &kutu}));
    EXPECT_EQ(k.cizim.back(), "Aynı parçalar birleştirildi: 3 tür.");

    const auto geri_sayisi = m.geri.size();
    m._ayni_parcalari_birlestir();
    EXPECT_EQ(k.cizim.back(), "Birleştirilecek aynı parça yok.");
    EXPECT_EQ(m.geri.size(), geri_sayisi);

    ASSERT_TRUE(m.geri_al());
    EXPECT_EQ(m.tanimlar.size(), 5u);
    EXPECT_EQ(m.tanimlar[0].adet, 2);
    EXPECT_EQ(m.ogeler.size(), 5u);

    // A sum beyond the integer's range holds at its largest value.
    for (std::size_t i : {0u, 2u, 4u}) m.tanimlar[i].adet = std::numeric_limits<int>::max();
    m._ayni_parcalari_birlestir();
    EXPECT_EQ(m.tanimlar[0].adet, std::numeric_limits<int>::max());
}

TEST(EditorModeli, TurDegisinceParcaYenidenKurulur) {
    Kayitlar k;
    const EOge plaka = kare(0, 0, 100, 50), delik = daire(30, 25, 10), diger = kare(200, 0, 220, 20);
    Editor_modeli m = model({plaka, delik, diger}, k);
    m._ilk_tanim();
    ASSERT_EQ(m.tanimlar.size(), 2u);
    const ParcaRef eski = m.tanimlar[0].parca;
    ASSERT_EQ(eski->delikler.size(), 1u);
    m.tanimlar[0].adet = 3;

    // The hole becomes a marking line: the part is made again from its lines,
    // so the old hole is no longer cut.
    m.tur_degistir({delik.id}, "isaret");
    ASSERT_EQ(m.tanimlar.size(), 2u);
    const Tanim& t = m.tanimlar[0];
    EXPECT_NE(t.parca, eski);
    EXPECT_TRUE(t.parca->delikler.empty());
    ASSERT_TRUE(t.parca->isaretleme);
    EXPECT_EQ(t.parca->isaretleme->size(), 1u);
    EXPECT_EQ(t.adet, 3);
    EXPECT_EQ(t.uyeler, idler({&plaka, &delik}));
    EXPECT_EQ(t.konum, (Nokta{0, 0}));
    EXPECT_EQ(m.tanimlar[1].parca->ad, "kapak-2");

    // The outline itself becomes a backdrop line: no part is left to make.
    m.tur_degistir({plaka.id}, "arka");
    ASSERT_EQ(m.tanimlar.size(), 1u);
    EXPECT_EQ(k.cizim.back(), "'kapak-1' parça tanımı kaldırıldı (çizgileri değişti) — yeniden tanımlayın.");
    ASSERT_TRUE(m.geri_al());
    EXPECT_EQ(m.tanimlar.size(), 2u);
}

TEST(EditorModeli, SonucParcalariDosyasi) {
    Kayitlar k;
    const EOge a = kare(0, 0, 20, 20), b = kare(100, 0, 130, 20), c = kare(140, 0, 150, 10);
    Editor_modeli::Acilis ac;
    ac.ogeler = {a, b, c};
    ac.ad = "2 dosya";
    ac.dosya = "/is/bir.dxf";
    ac.gruplar = std::vector<Dosya_grubu>{{"bir", {a.id}, "/is/bir.dxf"}, {"iki", {b.id, c.id}, "/is/iki.dxf"}};
    Editor_modeli m(std::move(ac));
    // A part defined by hand from the second file's lines.
    m.secili = idler({&b});
    m._tek_parca();
    m._tanim_ekle(_parca_olustur("ilk", a.pts, {}), {a.id}, {0, 0});
    m.tanimlar.back().dosya = "/baska/ilk.dxf";
    m._tanim_ekle(_parca_olustur("yok", c.pts, {}), {424242}, {0, 0});
    m.tanimlar[0].adet = 4;
    const auto p = m.sonuc_parcalari();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]->dosya, "/is/iki.dxf");
    EXPECT_EQ(p[0]->adet, 4);
    EXPECT_EQ(p[0]->ad, m.tanimlar[0].ad);
    EXPECT_TRUE(*p[0]->duzenlendi);
    EXPECT_NE(p[0], m.tanimlar[0].parca);
    EXPECT_EQ(m.tanimlar[0].parca->adet, 1);
    EXPECT_EQ(p[1]->dosya, "/baska/ilk.dxf");
    EXPECT_EQ(p[2]->dosya, "/is/bir.dxf");  // no member in any group: the editor's file
}

TEST(EditorModeli, ParcaKipiKomutlariCalismaz) {
    Kayitlar k;
    Editor_modeli::Acilis ac;
    ac.ogeler = {kare(0, 0, 10, 10)};
    ac.mod = "parca";
    Editor_modeli m(std::move(ac));
    m.secili = idler(m.ogeler);
    m._tek_parca();
    m._yeniden_grupla();
    m._tanim_sil();
    EXPECT_TRUE(m.tanimlar.empty());
    EXPECT_TRUE(m.geri.empty());
}

TEST(EditorModeli, GeriSiniri) {
    Kayitlar k;
    Editor_modeli m = model({kare(0, 0, 10, 10)}, k);
    for (int i = 0; i < 90; ++i) m._kaydet_geri();
    EXPECT_EQ(m.geri.size(), Editor_modeli::GERI_SINIRI);
    EXPECT_TRUE(m.degisti);
}

// Undo and redo keep only the selected ids whose lines exist in the restored
// state; the selected definition is always let go.
TEST(EditorModeli, GeriAlSecimdenOlmayanCizgileriCikarir) {
    Kayitlar k;
    Editor_modeli m = model({kare(0, 0, 10, 10)}, k);
    const long eski = m.ogeler[0].id;
    m._kaydet_geri();
    m.ogeler.push_back(cizgi(0, 0, 5, 5));
    const long yeni = m.ogeler[1].id;
    m.secili = {eski, yeni};
    m.secili_tanim = 0;
    ASSERT_TRUE(m.geri_al());
    EXPECT_EQ(m.secili, (Kimlikler{eski}));
    EXPECT_FALSE(m.secili_tanim);
    m.secili = {eski};
    ASSERT_TRUE(m.ileri_al());
    EXPECT_EQ(m.secili, (Kimlikler{eski}));
    EXPECT_EQ(m._tanimsiz_sayisi(), 2u);
}

// The change hub: changed lines drop the definitions holding them, one log
// line each in list order; with tanim_koru every definition stays as it was
// (same part, name and count) and nothing is logged. Either way the
// selection loses ids of lines that are gone and the chosen definition.
TEST(EditorModeli, DegistiTanimKoruTanimlaraDokunmaz) {
    Kayitlar k;
    const EOge a = kare(0, 0, 20, 20), b = kare(100, 0, 130, 20), c = kare(200, 0, 210, 10);
    Editor_modeli m = model({a, b, c}, k);
    m._ilk_tanim();
    ASSERT_EQ(m.tanimlar.size(), 3u);
    auto tanimi = [&m](const EOge& o) -> Tanim& {
        for (Tanim& t : m.tanimlar)
            if (t.uyeler.count(o.id)) return t;
        throw std::runtime_error("no definition");
    };
    tanimi(b).adet = 4;
    const ParcaRef parca_b = tanimi(b).parca;
    const std::string ad_a = tanimi(a).ad, ad_c = tanimi(c).ad;
    const std::vector<std::string> once = adlar(m);
    const std::size_t log_sayisi = k.cizim.size();
    m.secili = {b.id, 999999};
    m.secili_tanim = 1;

    m._degisti({a.id, b.id}, true);
    EXPECT_EQ(adlar(m), once);
    EXPECT_EQ(tanimi(b).parca, parca_b);
    EXPECT_EQ(tanimi(b).adet, 4);
    EXPECT_EQ(k.cizim.size(), log_sayisi);
    EXPECT_EQ(m.secili, (Kimlikler{b.id}));
    EXPECT_FALSE(m.secili_tanim);
    EXPECT_TRUE(m.degisti);

    // Dropped in list order, whatever the order of the ids.
    m._degisti({c.id, a.id});
    ASSERT_EQ(m.tanimlar.size(), 1u);
    EXPECT_EQ(m.tanimlar[0].parca, parca_b);
    const std::string son = "' parça tanımı kaldırıldı (çizgileri değişti) — yeniden tanımlayın.";
    std::vector<std::string> beklenen;
    for (const std::string& ad : once)
        if (ad == ad_a || ad == ad_c) beklenen.push_back("'" + ad + son);
    EXPECT_EQ(std::vector<std::string>(k.cizim.begin() + log_sayisi, k.cizim.end()), beklenen);
}
