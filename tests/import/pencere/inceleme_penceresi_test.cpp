// The import review window on real sample drawings, driven as a person
// would: the file list's state lines, the layer page across files, a fix
// and its re-check, taking the parts in, and the hand-off to the editor.
#include "ortak/kutu_kaydi.h"
#include "ortak/masaustu.h"
#include "import/pencere/inceleme_penceresi.h"

#include "editor/editor_giris.h"
#include "parts/cizim_kontrol.h"
#include "system/uygulama_yollari.h"
#include "tk/eksik_kaydi.h"

#include "core/dil.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <unistd.h>

#include "ortak/gecici_klasor.h"
#include "ortak/kucuk_ekran.h"
#include "ortak/veri.h"
#include "parts/dxf_fikstur.h"

namespace velmorak::inceleme {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const char* const IYI = "osc__ellipse-arc-rot.dxf";          // no findings, 4 parts
const char* const HATALI = "dxp__arcs-as-splines.dxf";       // one open contour
const char* const UYARI = "cq__gear.dxf";                    // a warning, 1 part (a spline gear)
const char* const DELIK = "skd__issue39.dxf";                // holes drawn as two nested circles

std::string ornek(const char* ad) {
    return test::dxf_ornegi(ad).string();
}

Analiz_haritasi oku(std::initializer_list<const char*> adlar) {
    Analiz_haritasi h;
    for (const char* ad : adlar) h.emplace_back(ornek(ad), std::make_shared<Analiz>(dosyayi_oku(ornek(ad)).analiz));
    return h;
}

class IncelemePenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        y = std::make_unique<tk::Yorumlayici>();
        y->cagir("wm", "geometry", ".", "300x200+0+0");
        secenek.kutular.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                                       const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); kutular.push_back(tur + "|" + baslik + "|" + metin); };
        secenek.kutular.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            kutular.push_back("soru|" + baslik);
            return evet;
        };
    }
    void TearDown() override {
        w.reset();
        y.reset();
    }
    // The window opens fitted to the screen, and its layout, its file
    // list's summary and rows follow its width: it is given the size it
    // asks for where the screen has room (1500 × 900), whatever screen the
    // test meets.
    OnTanimlama& ac(const Analiz_haritasi& h) {
        w = std::make_unique<OnTanimlama>(*y, ".", h, JsonYeri(&kayit), secenek);
        boyutla(static_cast<int>(1500 * w->K), static_cast<int>(900 * w->K));
        return *w;
    }
    // Makes the window `g` × `h` (or its least size, where that is more) at
    // the screen's corner, past the screen if it is smaller, and waits
    // until it is shown so and laid out for it.
    void boyutla(int g, int h) {
        const std::vector<std::string> en_az = y->cagir("wm", "minsize", w->p).metinler();
        ASSERT_EQ(en_az.size(), 2u);
        g = std::max(g, std::stoi(en_az[0]));
        h = std::max(h, std::stoi(en_az[1]));
        y->cagir("wm", "maxsize", w->p, g, h);
        y->cagir("wm", "geometry", w->p, std::to_string(g) + "x" + std::to_string(h) + "+0+0");
        ASSERT_TRUE(y->bekle([&] {
            return y->cagir("winfo", "viewable", w->p).mantik() && y->cagir("winfo", "width", w->p).tam() == g &&
                   y->cagir("winfo", "height", w->p).tam() == h;
        }, velmorak::test::BEKLEME)) << y->cagir("wm", "geometry", w->p).metin();
        y->cagir("update");
    }
    // The texts of the file list's row `i`: name, size, state line.
    std::vector<std::string> satir(int i) {
        const double h = std::floor(80 * w->K);
        std::vector<std::string> r;
        for (const std::string& id :
             y->cagir(w->dosya_liste, "find", "overlapping", 90 * w->K, i * h + 2, 2000, i * h + h - 3).metinler())
            if (y->cagir(w->dosya_liste, "type", id).metin() == "text")
                r.push_back(y->cagir(w->dosya_liste, "itemcget", id, "-text").metin());
        return r;
    }
    std::string durum(int i) {
        const auto s = satir(i);
        return s.empty() ? "" : s.back();
    }
    void sorun_sec(const std::string& tur) {
        for (std::size_t i = 0; i < w->sorunlar.size(); ++i)
            if (w->sorunlar[i].second.tur == tur) {
                y->cagir(w->sorun_agac, "selection", "set", std::to_string(i));
                ASSERT_TRUE(y->bekle(
                    [&] {
                        return y->cagir(w->sorun_aciklama, "cget", "-text").metin().rfind("Bir soruna", 0) != 0;
                    },
                    velmorak::test::BEKLEME));
                return;
            }
        FAIL() << "sorun yok: " << tur;
    }
    bool acik(const std::string& dugme) { return y->cagir(dugme, "instate", "!disabled").mantik(); }

    std::unique_ptr<tk::Yorumlayici> y;
    std::unique_ptr<OnTanimlama> w;
    Json kayit = Json::object();
    Secenekler secenek;
    std::vector<std::string> kutular;
    bool evet = true;
};

TEST_F(IncelemePenceresi, DosyaListesiVeTeslimSozTutar) {
    OnTanimlama& p = ac(oku({IYI, HATALI, UYARI}));
    // Opens on the grid with the first faulty file current.
    EXPECT_TRUE(p.hepsi);
    EXPECT_EQ(p.aktif, ornek(HATALI));
    ASSERT_EQ(p.hucreler.size(), 3u);
    EXPECT_EQ(y->cagir(p.dosya_ozet, "cget", "-text").metin(), "  3 çizim içe aktarıldı    1 tanımlanmamış");
    EXPECT_EQ(satir(0).front(), IYI);
    EXPECT_EQ(durum(0), "4 parça");
    EXPECT_EQ(durum(1), "hatalı — alınmayacak");
    EXPECT_EQ(durum(2), "1 parça");
    EXPECT_FALSE(acik(p.b_al));

    // A click on the first row opens that file alone.
    y->cagir("event", "generate", p.dosya_liste, "<Button-1>", "-x", 40, "-y", 10);
    EXPECT_EQ(p.aktif, ornek(IYI));
    EXPECT_FALSE(p.hepsi);
    EXPECT_TRUE(acik(p.b_al));
    EXPECT_EQ(y->cagir(p.parca_agac, "children", "d|" + ornek(IYI)).metinler().size(), 4u);

    // "İçeri al" takes it and moves to the first file not taken.
    y->cagir(p.b_al, "invoke");
    EXPECT_EQ(p.aktif, ornek(HATALI));
    EXPECT_EQ(durum(0), "4 parça   ✔ içeri alınacak");
    // A file taken before it turned faulty says what will happen to it.
    p.alinan.insert(ornek(HATALI));
    p.dosyalari_listele();
    EXPECT_EQ(durum(1), "hatalı — alınmayacak");
    const std::string renk = [&] {
        for (const std::string& id : y->cagir(p.dosya_liste, "find", "all").metinler())
            if (y->cagir(p.dosya_liste, "type", id).metin() == "text" &&
                y->cagir(p.dosya_liste, "itemcget", id, "-text").metin() == "hatalı — alınmayacak")
                return y->cagir(p.dosya_liste, "itemcget", id, "-fill").metin();
        return std::string();
    }();
    EXPECT_EQ(renk, "#DC2626");

    // "Hepsini içeri al" asks about the faulty file and takes exactly the
    // parts the state lines promised, the analyses' own records.
    std::vector<ParcaRef> beklenen = *bul(p.analizler, ornek(IYI))->parcalar();
    const auto uyari = bul(p.analizler, ornek(UYARI))->parcalar();
    beklenen.insert(beklenen.end(), uyari->begin(), uyari->end());
    y->cagir(p.p + ".alt.d1", "invoke");
    EXPECT_EQ(kutular, (std::vector<std::string>{"soru|Çözülmemiş hatalar"}));
    EXPECT_TRUE(p.kapandi());
    EXPECT_FALSE(y->var_mi(p.p));
    ASSERT_TRUE(p.sonuc);
    EXPECT_EQ(*p.sonuc, beklenen);
    EXPECT_EQ(p.sonuc->size(), 4u + 1u);
    ASSERT_EQ(p.analizler.size(), 2u);
    EXPECT_EQ(p.analizler[1].first, ornek(UYARI));
    EXPECT_EQ(kayit["on_tanim_atla"], false);
}

// The window keeps its record as a place in the shared settings: keys the
// rest of the program adds meanwhile (a new settings folder gains "telefon",
// "gorev_sayac", ... while the review waits) move the members of the root,
// and the writes of "Hepsini içeri al" still land in the record.
TEST_F(IncelemePenceresi, AyarAnahtarlariEklenirkenKayitYerindeKalir) {
    Json kok = Json::object();
    kok["nest"] = Json::object();
    kok["nest"]["on_tanim_atla"] = true;
    auto anahtar_ekle = [&kok] {
        for (int i = 0; i < 64; ++i) kok["yeni_" + std::to_string(kok.size())] = i;
    };
    secenek.kutular.evet_hayir = [&](const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
        kutular.push_back("soru|" + baslik);
        anahtar_ekle();
        return evet;
    };
    const JsonYeri yer(&kok, {"nest"});
    w = std::make_unique<OnTanimlama>(*y, ".", oku({IYI, HATALI}), yer, secenek);
    EXPECT_EQ((*yer)["on_tanim_atla"], true);  // the caller's record, before anything moved it
    anahtar_ekle();
    y->cagir(w->p + ".alt.d1", "invoke");  // "Hepsini içeri al", asked about the faulty file
    ASSERT_TRUE(w->sonuc);
    EXPECT_EQ(kok["nest"]["on_tanim_atla"], false);
    EXPECT_EQ(kok.size(), 1u + 128u);
}

TEST_F(IncelemePenceresi, IptalVeHepsiHataliyken) {
    OnTanimlama& p = ac(oku({HATALI}));
    y->cagir(p.p + ".alt.d1", "invoke");  // "Hepsini içeri al"
    EXPECT_EQ(kutular.size(), 1u);
    EXPECT_EQ(kutular[0].rfind("uyari|Çözülmemiş hatalar|Bütün dosyalarda hata var", 0), 0u);
    y->cagir(p.b_al, "invoke");  // disabled: nothing happens
    p.iceri_al();
    EXPECT_EQ(kutular.size(), 2u);
    EXPECT_FALSE(p.kapandi());
    y->cagir("eval", y->cagir("wm", "protocol", p.p, "WM_DELETE_WINDOW").metin());
    EXPECT_TRUE(p.kapandi());
    EXPECT_FALSE(p.sonuc);
}

TEST_F(IncelemePenceresi, KatmanSayfasiYalnizGosterilenDosyayaYazar) {
    OnTanimlama& p = ac(oku({DELIK, "lc__screw2012binary.dxf"}));
    const std::string a = p.analizler[0].first, b = p.analizler[1].first;
    const auto& katman_a = p.analizler[0].second->cizim->katmanlar;
    const auto& katman_b = p.analizler[1].second->cizim->katmanlar;
    ASSERT_FALSE(katman_b.empty());
    const Json esleme_a = p.ayarlar[a]["katman_esleme"];

    p.dosya_sec(a);
    y->cagir(p.sekme_dugmeleri["harita"], "invoke");
    ASSERT_EQ(p.katman_vars.size(), katman_a.size());
    // Choosing the other file builds the layer page for it.
    y->cagir("event", "generate", p.dosya_liste, "<Button-1>", "-x", 40, "-y", std::floor(80 * p.K) + 10);
    EXPECT_EQ(p.aktif, b);
    ASSERT_EQ(p.katman_vars.size(), katman_b.size());
    EXPECT_EQ(p.katman_vars[0].first, katman_b[0]);
    EXPECT_EQ(y->cagir(p.sekme_alan + ".k0", "cget", "-text").metin(), katman_b[0]);
    p.katman_vars[0].second.ata("Kesme");
    y->cagir(p.p + ".govde.orta.ayar.baslik.bu", "invoke");  // "Kullanma akımı"
    EXPECT_EQ(p.ayarlar[b]["katman_esleme"][katman_b[0]], "Kesme");
    EXPECT_EQ(p.ayarlar[a]["katman_esleme"], esleme_a);
    EXPECT_EQ(bul(p.analizler, b)->ayarlar["katman_esleme"][katman_b[0]], "Kesme");
    ASSERT_TRUE(kayit.contains("on_tanim"));
    EXPECT_FALSE(kayit["on_tanim"].contains("katman_esleme"));

    // Rows left from another file, with the page not shown, stay with their file.
    y->cagir(p.sekme_dugmeleri["opt"], "invoke");
    p.dosya_sec(a);
    p.katman_vars[0].second.ata("Tabaka");
    y->cagir(p.p + ".govde.orta.ayar.baslik.bu", "invoke");
    EXPECT_EQ(p.ayarlar[a]["katman_esleme"], esleme_a);
    EXPECT_EQ(p.ayarlar[b]["katman_esleme"][katman_b[0]], "Kesme");

    // A tolerance that is no finite length, read whole with "mm" only at its
    // end, is refused naming its box: nothing is applied nor remembered,
    // and the box keeps the text.
    p.v_metin.at("birlestirme_tol").ata("0,5 mm");
    p.hepsi_goster();
    const Json on_tanim = kayit["on_tanim"];
    const Json ayar_a = p.ayarlar[a];
    for (const std::string yanlis : {"nan", "1mm5", "0 15", "0,01 mm 5", "-1", ""}) {
        p.v_metin.at("cift_tol").ata(yanlis);
        kutular.clear();
        y->cagir(p.p + ".govde.orta.ayar.baslik.hepsi", "invoke");  // "Hepsini kullan."
        EXPECT_EQ(kutular, (std::vector<std::string>{
                               "hata|Önceden tanımlanan parça — kontrol|Tolerans alanında geçersiz sayı: " + yanlis}));
        EXPECT_EQ(kayit["on_tanim"], on_tanim) << yanlis;
        EXPECT_EQ(p.ayarlar[a], ayar_a) << yanlis;
        EXPECT_EQ(p.v_metin.at("cift_tol").al(), yanlis);
    }
    p.v_metin.at("cift_tol").ata("0,01 mm");
    kutular.clear();
    y->cagir(p.p + ".govde.orta.ayar.baslik.hepsi", "invoke");  // "Hepsini kullan."
    EXPECT_TRUE(kutular.empty());
    EXPECT_TRUE(p.hepsi);
    EXPECT_DOUBLE_EQ(kayit["on_tanim"]["cift_tol"].get<double>(), 0.01);
    EXPECT_DOUBLE_EQ(kayit["on_tanim"]["birlestirme_tol"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(p.ayarlar[a]["birlestirme_tol"].get<double>(), 0.5);
    // "Hepsini kullan." lays the rows on every file by layer name.
    EXPECT_EQ(p.ayarlar[b]["katman_esleme"][katman_b[0]], "Tabaka");
}

TEST_F(IncelemePenceresi, DuzeltmeYenidenDenetler) {
    OnTanimlama& p = ac(oku({IYI, HATALI}));
    const std::string yol = ornek(HATALI);
    const AnalizRef eski = bul(p.analizler, yol);
    p.dosya_sec(ornek(IYI));
    sorun_sec("Açık kontur");
    EXPECT_EQ(p.aktif, yol);
    EXPECT_FALSE(p.hepsi);
    EXPECT_TRUE(acik(p.b_kapat));
    EXPECT_TRUE(acik(p.b_sil));
    EXPECT_FALSE(acik(p.b_birak));
    EXPECT_FALSE(acik(p.b_isaret));
    EXPECT_EQ(y->cagir(p.sorun_aciklama, "cget", "-text").metin().rfind(std::string(HATALI) + " — Açık kontur: ", 0),
              0u);
    // The zoom put the spot in the middle and the blink ring is drawn.
    ASSERT_TRUE(p.vurgu && p.gorunum);
    EXPECT_FALSE(y->cagir(p.t_ana, "find", "withtag", "nabiz").metinler().empty());

    y->cagir(p.b_sil, "invoke");
    const AnalizRef yeni = bul(p.analizler, yol);
    EXPECT_NE(yeni, eski);
    EXPECT_EQ(p.duzeltme[yol]["sil"].size(), 1u);
    EXPECT_EQ(p.duzeltme[ornek(IYI)]["sil"].size(), 0u);
    for (const auto& [y_, s] : p.sorunlar) EXPECT_NE(s.tur, "Açık kontur");
    EXPECT_NE(yeni->seviye(), "hata");
    EXPECT_EQ(durum(1), std::to_string(yeni->parcalar()->size()) + " parça");
    EXPECT_FALSE(acik(p.b_sil));
    EXPECT_TRUE(acik(p.b_al));
    EXPECT_EQ(y->cagir(p.dosya_ozet, "cget", "-text").metin(), "  2 çizim içe aktarıldı    hepsi tanımlandı");
}

// A plate on "plate" carries a fan drawn on "body" whose outline runs round
// the plate's corner holes: the review takes it for a hole and the corner
// holes, the centre hole and the slots for drawings in it. After "Delik
// içindekileri sil" the user sets "body" to "Kesme": the plate gets every
// hole back, and the check is clean.
// The finding's line under the preview shows its message in the language
// shown, as the list of findings does.
TEST_F(IncelemePenceresi, SorunAciklamasiCevrilir) {
    OnTanimlama& p = ac(oku({HATALI}));
    std::string mesaj;
    for (const auto& [yol, s] : p.sorunlar)
        if (s.tur == "Açık kontur") mesaj = s.mesaj;
    ASSERT_FALSE(mesaj.empty());
    t_kur([mesaj](std::string_view m) { return m == mesaj ? "EN " + mesaj : std::string(m); });
    sorun_sec("Açık kontur");
    const std::string satir = y->cagir(p.sorun_aciklama, "cget", "-text").metin();
    t_kur({});
    EXPECT_TRUE(satir.ends_with(": EN " + mesaj)) << satir;
}

// A plate the outer-frame rule took for a frame drawn about its parts (a
// letter O cut through, its island inside, and a round hole: two parts,
// the plate not cut) is named in the list of findings, in English as the
// window is shown; the rule "Parça" chosen and applied cuts the plate, and
// the finding is gone.
TEST_F(IncelemePenceresi, CerceveSayilanLevhaSoylenir) {
    dil::kur("en");
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    auto kare = [](double x0, double y0, double x1, double y1) {
        return oge_yap({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, nullptr, "0");
    };
    Nokta_listesi delik;
    for (int i = 0; i < 48; ++i) delik.push_back({100 + 4 * std::cos(2 * M_PI * i / 48), 20 + 4 * std::sin(2 * M_PI * i / 48)});
    const std::string dosya = "/isler/plate_O.dxf";
    const auto cizim = std::make_shared<const Cizim>(
        dosya, nullptr,
        Oge_listesi{kare(0, 0, 120, 40), kare(20, 10, 32, 30), kare(23, 13, 29, 27), oge_yap(delik, true, nullptr, "0")},
        Tur_sayimi{}, 1.0);
    OnTanimlama& p = ac({{dosya, std::make_shared<Analiz>(analiz_et(cizim))}});
    auto cerceve_satiri = [&]() -> std::optional<std::string> {
        for (const std::string& id : y->cagir(p.sorun_agac, "children", "").metinler())
            if (p.sorunlar[std::stoul(id)].second.tur == "Dış çerçeve") return id;
        return std::nullopt;
    };
    const auto id = cerceve_satiri();
    ASSERT_TRUE(id);
    EXPECT_EQ(y->cagir(p.sorun_agac, "item", *id, "-values").metinler()[1], "Outer frame");
    EXPECT_EQ(y->cagir(p.sorun_agac, "item", *id, "-tags").metin(), "uyari");
    // Chosen, its line under the preview reads it in English.
    y->cagir(p.sorun_agac, "selection", "set", *id);
    const std::string metin = "The outer frame will not be cut: the 120.00 × 40.00 mm contour";
    EXPECT_TRUE(y->bekle(
        [&] { return y->cagir(p.sorun_aciklama, "cget", "-text").metin().find(metin) != std::string::npos; },
        velmorak::test::BEKLEME))
        << y->cagir(p.sorun_aciklama, "cget", "-text").metin();
    EXPECT_EQ(bul(p.analizler, dosya)->parcalar()->size(), 2u);
    p.v_metin.at("dis_cerceve").ata("Parça");
    p.uygula();
    EXPECT_FALSE(cerceve_satiri());
    ASSERT_EQ(bul(p.analizler, dosya)->parcalar()->size(), 1u);
    EXPECT_EQ((*bul(p.analizler, dosya)->parcalar())[0]->delikler.size(), 2u);
}

TEST_F(IncelemePenceresi, KesilmeyenKatmaninDelikSilmeleriGeriGelir) {
    auto yol = [](Nokta_listesi p, const std::string& k) { return oge_yap(std::move(p), true, nullptr, k); };
    auto daire = [&](double cx, double cy, double r, const std::string& k) {
        Nokta_listesi p;
        for (int i = 0; i < 48; ++i)
            p.push_back({cx + r * std::cos(2 * M_PI * i / 48), cy + r * std::sin(2 * M_PI * i / 48)});
        return yol(std::move(p), k);
    };
    auto kare = [&](double x0, double y0, double x1, double y1, const std::string& k) {
        return yol({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, k);
    };
    Oge_listesi ogeler = {kare(0, 0, 40, 40, "plate"),  daire(20, 20, 3, "plate"), kare(12, 8, 28, 10, "plate"),
                          kare(12, 30, 28, 32, "plate"), kare(8, 14, 10, 26, "plate"), kare(1, 1, 39, 39, "body")};
    for (const std::string k : {"plate", "body"})
        for (const auto& [x, y] : {std::pair{5.0, 5.0}, {35.0, 5.0}, {5.0, 35.0}, {35.0, 35.0}})
            ogeler.push_back(daire(x, y, 3, k));
    const std::string dosya = "/isler/fan.dxf";
    const auto cizim = std::make_shared<const Cizim>(dosya, nullptr, ogeler, Tur_sayimi{}, 1.0);
    OnTanimlama& p = ac({{dosya, std::make_shared<Analiz>(analiz_et(cizim))}});
    auto konturlar = [&] {
        std::size_t n = 0;
        for (const auto& q : *bul(p.analizler, dosya)->parcalar()) n += 1 + q->delikler.size();
        return n;
    };
    p.dosya_sec(dosya);
    p.delik_ici_sil();
    EXPECT_LT(konturlar(), 9u);
    y->cagir(p.sekme_dugmeleri["harita"], "invoke");
    bool bulundu = false;
    for (auto& [katman, degisken] : p.katman_vars)
        if (katman == "body") {
            degisken.ata("Kesme");
            bulundu = true;
        }
    ASSERT_TRUE(bulundu);
    y->cagir(p.p + ".govde.orta.ayar.baslik.bu", "invoke");  // "Kullanma akımı"
    EXPECT_EQ(konturlar(), 9u);
    EXPECT_EQ(bul(p.analizler, dosya)->seviye(), "tamam");
}

TEST_F(IncelemePenceresi, IcIceDaireler) {
    OnTanimlama& p = ac(oku({IYI, DELIK}));
    p.dosya_sec(ornek(IYI));
    y->cagir(p.p + ".govde.sag.r4.b0", "invoke");  // "Havşa / diş: iç daireleri kes"
    EXPECT_EQ(kutular, (std::vector<std::string>{"bilgi|İç daireleri kes|Bu çizimde iç içe daire çizilmiş delik yok."}));
    p.dosya_sec(ornek(DELIK));
    y->cagir(p.p + ".govde.sag.r4.b0", "invoke");
    EXPECT_EQ(p.duzeltme[ornek(DELIK)]["sil"].size(), 2u);
    for (const auto& [y_, s] : p.sorunlar) EXPECT_NE(s.tur, "Delik içinde");
    EXPECT_NE(bul(p.analizler, ornek(DELIK))->seviye(), "hata");
}

TEST_F(IncelemePenceresi, CizimDuzenleyiciyeTeslim) {
    const Analiz_haritasi h = oku({IYI, HATALI});
    const std::vector<ParcaRef> editorden = *h[0].second->parcalar();
    int acilis = 0;
    bool onayla = false;
    editor_acici_ata([&](Editor_acilisi a) {
        ++acilis;
        EXPECT_EQ(a.model.gruplar.value_or(std::vector<Dosya_grubu>{}).size(), 2u);
        Editor_sonucu s;
        if (onayla) s.parcalar = editorden;
        return s;
    });
    OnTanimlama& p = ac(h);
    // Left without confirming: the review goes on, modal again.
    y->cagir(p.p + ".alt.d3", "invoke");  // "Çizimi düzenle"
    EXPECT_TRUE(p.hazirlaniyor());
    EXPECT_TRUE(y->var_mi(p.ilerleme_pen));
    p.cizmeye_git();  // a second press while preparing does nothing
    ASSERT_TRUE(y->bekle([&] { return acilis == 1 && !p.hazirlaniyor(); }, velmorak::test::BEKLEME));
    EXPECT_FALSE(y->var_mi(p.ilerleme_pen));
    EXPECT_FALSE(p.kapandi());
    EXPECT_EQ(y->cagir("grab", "current").metin(), p.p);

    // The progress window closed while the worker runs: usable at once, the
    // late answer dropped.
    y->cagir(p.p + ".alt.d3", "invoke");
    y->cagir("eval", y->cagir("wm", "protocol", p.ilerleme_pen, "WM_DELETE_WINDOW").metin());
    EXPECT_FALSE(p.hazirlaniyor());
    y->bekle([] { return false; }, 1500ms);
    EXPECT_EQ(acilis, 1);

    // Confirmed: the editor's parts are the result and the window closes.
    onayla = true;
    y->cagir(p.p + ".alt.d3", "invoke");
    ASSERT_TRUE(y->bekle([&] { return p.kapandi(); }, velmorak::test::BEKLEME));
    EXPECT_FALSE(p.hazirlaniyor());
    ASSERT_TRUE(p.sonuc);
    EXPECT_EQ(*p.sonuc, editorden);
    EXPECT_EQ(kayit["on_tanim_atla"], false);
    editor_acici_ata({});
}

// The editor opens on the drawing as the review holds it: an open contour
// deleted with "Sil", the lines deleted with "Delik içindekileri sil" and
// the outer ring of a hole drawn twice are not in it, and the other files
// keep every line.
TEST_F(IncelemePenceresi, DuzenleyiciDuzeltilmisCizimiAlir) {
    namespace fk = fikstur;
    test::GeciciKlasor k;
    const std::string plaka = k.yaz("plaka.dxf", fk::dxf_metni({fk::dikdortgen(0, 0, 100, 60), fk::daire(50, 30, 20),
                                                                fk::cizgi(45, 30, 55, 30), fk::cizgi(50, 25, 50, 35),
                                                                fk::cizgi(200, 0, 240, 0), fk::cizgi(240, 0, 240, 40)}));
    // A hole drawn as a polygon round a circle: the check takes the polygon
    // as a circle, and "iç daireleri kes" deletes that form.
    std::vector<std::pair<double, double>> cokgen;
    for (int i = 0; i < 48; ++i)
        cokgen.emplace_back(50 + 10 * std::cos(i * M_PI / 24), 30 + 10 * std::sin(i * M_PI / 24));
    const std::string havsa = k.yaz("havsa.dxf", fk::dxf_metni({fk::dikdortgen(0, 0, 100, 60), fk::lw(cokgen, true),
                                                                fk::daire(50, 30, 8)}));
    Analiz_haritasi h = oku({IYI});
    for (const std::string& yol : {plaka, havsa}) h.emplace_back(yol, std::make_shared<Analiz>(dosyayi_oku(yol).analiz));
    std::map<std::string, std::size_t> cizgi_sayisi;
    editor_acici_ata([&](Editor_acilisi a) {
        for (const Dosya_grubu& g : a.model.gruplar.value_or(std::vector<Dosya_grubu>{}))
            cizgi_sayisi[g.yol] = g.idler.size();
        return Editor_sonucu{};
    });
    OnTanimlama& p = ac(h);
    auto duzenle = [&] {
        cizgi_sayisi.clear();
        y->cagir(p.p + ".alt.d3", "invoke");  // "Çizimi düzenle"
        ASSERT_TRUE(y->bekle([&] { return !cizgi_sayisi.empty() && !p.hazirlaniyor(); }, velmorak::test::BEKLEME));
    };
    duzenle();
    const std::size_t iyi = cizgi_sayisi.at(ornek(IYI));
    EXPECT_EQ(cizgi_sayisi.at(plaka), 6u);
    EXPECT_EQ(cizgi_sayisi.at(havsa), 3u);

    p.dosya_sec(plaka);
    sorun_sec("Açık kontur");
    y->cagir(p.b_sil, "invoke");
    duzenle();
    EXPECT_EQ(cizgi_sayisi.at(plaka), 4u);
    EXPECT_EQ(cizgi_sayisi.at(ornek(IYI)), iyi);

    p.dosya_sec(plaka);
    p.delik_ici_sil();
    ASSERT_FALSE(p.duzeltme[plaka]["sil"].size() < 2u);
    duzenle();
    EXPECT_EQ(cizgi_sayisi.at(plaka), 2u);  // the plate and its hole
    EXPECT_EQ(cizgi_sayisi.at(ornek(IYI)), iyi);

    // The polygon the deleted circle came from leaves the editor too.
    p.dosya_sec(havsa);
    p.ic_daireleri_kes();
    ASSERT_EQ(p.duzeltme[havsa]["sil"].size(), 1u);
    duzenle();
    EXPECT_EQ(cizgi_sayisi.at(havsa), 2u);
    editor_acici_ata({});
}

TEST_F(IncelemePenceresi, KapanirkenZamanlayicilarGider) {
    OnTanimlama& p = ac(oku({HATALI}));
    sorun_sec("Açık kontur");
    ASSERT_FALSE(y->cagir(p.t_ana, "find", "withtag", "nabiz").metinler().empty());
    // Zoom, pan and fit on the single view.
    const Gorunum g = *p.gorunum;
    y->cagir("event", "generate", p.t_ana, "<ButtonPress-3>", "-x", 10, "-y", 10);
    y->cagir("event", "generate", p.t_ana, "<B3-Motion>", "-x", 15, "-y", 30);
    EXPECT_DOUBLE_EQ(p.gorunum->ox, g.ox + 5);
    EXPECT_DOUBLE_EQ(p.gorunum->oy, g.oy + 20);
    p.yakinlas(100, 100, 1.2);
    EXPECT_NEAR(p.gorunum->olcek, g.olcek * 1.2, 1e-9);
    // The window goes while the blink, the zoom-at-start and the list's
    // scroll are pending: nothing of it may run afterwards.
    w.reset();
    y->bekle([] { return false; }, 600ms);
}

TEST_F(IncelemePenceresi, PencereBoyutuHatirlanirVeTamEkran) {
    const fs::path k = fs::temp_directory_path() / ("inceleme_pb_" + std::to_string(::getpid()));
    fs::create_directories(k);
    program_klasoru_ayarla(k);
    y->cagir("toplevel", ".b");
    pencere_boyutla(*y, ".b", "ithalat", 400, 300, 200, 150);
    y->cagir("update");
    const double K = std::max(1.0, y->cagir("winfo", "fpixels", ".b", "1i").ondalik() / 96.0);
    const std::string ilk = y->cagir("wm", "geometry", ".b").metin();
    EXPECT_EQ(ilk.substr(0, ilk.find('+')),
              std::to_string(static_cast<int>(400 * K)) + "x" + std::to_string(static_cast<int>(300 * K)));
    y->cagir("wm", "geometry", ".b", "500x350+20+30");
    y->bekle([&] { return y->cagir("winfo", "width", ".b").tam() == 500; }, velmorak::test::BEKLEME);
    y->cagir("destroy", ".b");
    const auto kayit_ = boyut_kaydi_oku(k / "pencere_boyutlari.json", "ithalat");
    ASSERT_TRUE(kayit_);
    EXPECT_EQ((*kayit_)[0], 500);
    EXPECT_EQ((*kayit_)[1], 350);
    // The next window of that name comes back at that size and place.
    y->cagir("toplevel", ".b");
    pencere_boyutla(*y, ".b", "ithalat", 400, 300, 200, 150);
    y->cagir("update");
    EXPECT_EQ(y->cagir("wm", "geometry", ".b").metin(),
              "500x350+" + std::to_string((*kayit_)[2]) + "+" + std::to_string((*kayit_)[3]));

    // F11 is consumed by the window (the full-screen switch itself needs a
    // window manager); Escape outside full screen goes on to the window's
    // other bindings.
    int kacis = 0, f11 = 0;
    y->bagla(".b", "<Escape>", [&](tk::Olay&) { ++kacis; });
    y->bagla("all", "<F11>", [&](tk::Olay&) { ++f11; });
    Tam_ekran tam(*y, ".b", false);
    y->cagir("update");
    y->cagir("focus", "-force", ".b");
    y->cagir("event", "generate", ".b", "<F11>");
    y->cagir("event", "generate", ".b", "<Escape>");
    EXPECT_EQ(f11, 0);
    EXPECT_EQ(kacis, 1);
    y->cagir("destroy", ".b");
    fs::remove_all(k);
}

TEST_F(IncelemePenceresi, IcCizgiKararlari) {
    OnTanimlama& p = ac(oku({"skd__supported_entities.dxf"}));
    const std::string yol = p.analizler[0].first;
    sorun_sec("Açık çizgi (iç)");
    ASSERT_TRUE(acik(p.b_kes));
    const KararAnahtari k = *p.sorunlar[std::stoul(y->cagir(p.sorun_agac, "selection").metinler()[0])].second.zincir_anahtari;
    y->cagir(p.b_kes, "invoke");
    EXPECT_EQ(p.duzeltme[yol]["kes"].count(k), 1u);
    EXPECT_FALSE(acik(p.b_kes));  // the list was rebuilt: nothing selected
    // The same line taken as marking instead: the last choice wins.
    for (std::size_t i = 0; i < p.sorunlar.size(); ++i)
        if (p.sorunlar[i].second.zincir_anahtari == k) {
            y->cagir(p.sorun_agac, "selection", "set", std::to_string(i));
            ASSERT_TRUE(y->bekle([&] { return acik(p.b_isaret); }, velmorak::test::BEKLEME));
            break;
        }
    y->cagir(p.b_isaret, "invoke");
    EXPECT_EQ(p.duzeltme[yol]["isaret"].count(k), 1u);
    EXPECT_EQ(p.duzeltme[yol]["kes"].count(k), 0u);
    // "Hepsini işaretleme yap": every inner open line is marking, no error of that kind is left.
    y->cagir(p.p + ".govde.sag.r2.b0", "invoke");
    EXPECT_TRUE(p.duzeltme[yol]["kes"].empty());
    for (const auto& [y_, s] : p.sorunlar)
        if (s.tur == "Açık çizgi (iç)") { EXPECT_NE(s.seviye, "hata"); }
}

TEST_F(IncelemePenceresi, DosyaEkleVeIzgara) {
    std::vector<std::string> secilecek = {ornek(IYI), "/yok/bozuk.dxf", ornek(UYARI)};
    secenek.dosya_sec = [&](const std::string&, const std::optional<std::string>& klasor, const Json&) {
        EXPECT_EQ(klasor, fs::path(ornek(IYI)).parent_path().string());
        return std::pair(secilecek, Analiz_haritasi{});
    };
    OnTanimlama& p = ac(oku({IYI}));
    y->cagir(p.p + ".govde.sol.lej.ekle", "invoke");
    ASSERT_EQ(kutular.size(), 1u);
    EXPECT_EQ(kutular[0].rfind("uyari|Dosya|bozuk.dxf", 0), 0u) << kutular[0];
    ASSERT_EQ(p.analizler.size(), 2u);
    EXPECT_EQ(p.analizler[1].first, ornek(UYARI));
    EXPECT_EQ(p.aktif, ornek(UYARI));
    EXPECT_FALSE(p.hepsi);
    EXPECT_EQ(p.duzeltme[ornek(UYARI)].size(), 3u);

    // Parts of all files; a part of the other file makes it current.
    y->cagir(p.tur_kutusu, "set", "tüm dosyalar");
    y->cagir("event", "generate", p.tur_kutusu, "<<ComboboxSelected>>");
    y->cagir(p.parca_agac, "selection", "set", "p|" + ornek(IYI) + "|2");
    ASSERT_TRUE(y->bekle([&] { return p.aktif == ornek(IYI); }, velmorak::test::BEKLEME));
    EXPECT_EQ(p.secili_parca, 2u);

    // The grid: a click in a cell opens its file, the header band does nothing.
    y->cagir(p.p + ".govde.orta.ust.hepsi", "invoke");
    ASSERT_TRUE(p.hepsi);
    ASSERT_EQ(p.hucreler.size(), 2u);
    const auto& h1 = p.hucreler[1];
    y->cagir("event", "generate", p.t_ana, "<Motion>", "-x", static_cast<int>(h1.x0 + 5), "-y", static_cast<int>(h1.y0 + 5));
    EXPECT_EQ(y->cagir(p.t_ana, "cget", "-cursor").metin(), "hand2");
    y->cagir("event", "generate", p.t_ana, "<Button-1>", "-x", 5, "-y", 2);
    EXPECT_TRUE(p.hepsi);
    y->cagir("event", "generate", p.t_ana, "<Button-1>", "-x", static_cast<int>(h1.x0 + 5), "-y",
             static_cast<int>(h1.y0 + 5));
    EXPECT_FALSE(p.hepsi);
    EXPECT_EQ(p.aktif, h1.yol);
}

TEST_F(IncelemePenceresi, IzgaradaUzunAdlarHucresindeKalir) {
    // Seven files with long names in a window far from maximised, just wide
    // enough for the wide layout: the names wrap over several lines in the
    // narrow cells.
    const fs::path kl = fs::temp_directory_path() / ("velmorak_izgara_" + std::to_string(::getpid()));
    fs::create_directories(kl);
    Analiz_haritasi h;
    for (int i = 0; i < 7; ++i) {
        const fs::path yol = kl / ("customer_Yilmaz_flange_order_2024_revision_" + std::to_string(i) + "_final.dxf");
        fs::copy_file(ornek(i % 2 ? IYI : HATALI), yol, fs::copy_options::overwrite_existing);
        h.emplace_back(yol.string(), std::make_shared<Analiz>(dosyayi_oku(yol.string()).analiz));
    }
    OnTanimlama& p = ac(h);
    y->cagir("wm", "attributes", p.p, "-zoomed", 0);
    y->cagir("wm", "geometry", p.p, "1310x640+0+0");
    // (the window's least size may be a little more)
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "width", p.p).tam() <= 1410; }, velmorak::test::BEKLEME))
        << y->cagir("wm", "geometry", p.p).metin();
    y->cagir("update");
    p.hepsi_goster();
    ASSERT_EQ(p.hucreler.size(), 7u);
    const double H = static_cast<double>(y->cagir("winfo", "height", p.t_ana).tam());
    struct Yazi {
        std::string metin;
        double x0, y0, x1, y1;
    };
    std::vector<Yazi> yazilar;
    for (const std::string& id : y->cagir(p.t_ana, "find", "all").metinler()) {
        if (y->cagir(p.t_ana, "type", id).metin() != "text") continue;
        const auto b = y->cagir(p.t_ana, "bbox", id).liste();
        yazilar.push_back({y->cagir(p.t_ana, "itemcget", id, "-text").metin(), b.at(0).ondalik(), b.at(1).ondalik(),
                           b.at(2).ondalik(), b.at(3).ondalik()});
    }
    // The status line stays in its band above the cells.
    const auto durum = std::find_if(yazilar.begin(), yazilar.end(),
                                    [](const Yazi& t) { return t.metin.find("dosyada hata var") != std::string::npos; });
    ASSERT_NE(durum, yazilar.end());
    EXPECT_LE(durum->y1, p.hucreler[0].y0 + 1);
    // Each cell holds its name and its second line, inside the cell and the canvas.
    for (const auto& c : p.hucreler) {
        std::vector<const Yazi*> icinde;
        for (const Yazi& t : yazilar)
            if (&t != &*durum && t.x0 >= c.x0 && t.x1 <= c.x1 && t.y0 >= c.y0 && t.y1 <= c.y1 && t.y1 <= H) icinde.push_back(&t);
        ASSERT_EQ(icinde.size(), 2u) << c.yol;
        // Whole, or its start with "…" where the cell is too short for it.
        const std::string ad = fs::path(c.yol).filename().string();
        const std::string& gorunen = icinde[0]->metin;
        EXPECT_TRUE(gorunen == ad || (gorunen.ends_with("…") && ad.starts_with(gorunen.substr(0, gorunen.size() - 3))))
            << gorunen;
        EXPECT_TRUE(icinde[1]->metin.rfind("✖ ", 0) == 0 || icinde[1]->metin.find(" parça") != std::string::npos)
            << icinde[1]->metin;
        EXPECT_GE(icinde[1]->y0, icinde[0]->y1);
        EXPECT_GT(icinde[0]->y1 - icinde[0]->y0, 20) << "the name wraps";
    }
    w.reset();
    fs::remove_all(kl);
}

// What of the window is not shown whole: the texts and fields the clip
// check names (a label or button narrower than its text, a wrapping text
// given less than it wraps at, a field showing part of its value), and each
// box, check box and button of the settings page and of the side panes that
// is narrower than it asks or reaches past a frame that holds it or past the
// window.
std::vector<std::string> kesikler(tk::Yorumlayici& y, const OnTanimlama& w) {
    std::vector<std::string> r = tk::kirpik_metinler(y, w.p);
    const long long sx = y.cagir("winfo", "rootx", w.p).tam(), sg = y.cagir("winfo", "width", w.p).tam();
    std::function<void(const std::string&)> gez = [&](const std::string& u) {
        for (const std::string& c : y.cagir("winfo", "children", u).metinler()) {
            const std::string sinif = y.cagir("winfo", "class", c).metin();
            if (!y.cagir("winfo", "viewable", c).mantik()) continue;
            if (sinif == "TCombobox" || sinif == "TCheckbutton" || sinif == "TButton" || sinif == "Button") {
                const long long x = y.cagir("winfo", "rootx", c).tam(), g = y.cagir("winfo", "width", c).tam();
                if (g + 1 < y.cagir("winfo", "reqwidth", c).tam()) r.push_back(c + " narrower than it asks");
                for (std::string a = u; a.size() >= w.p.size(); a = a.substr(0, a.rfind('.'))) {
                    const long long ax = y.cagir("winfo", "rootx", a).tam(), ag = y.cagir("winfo", "width", a).tam();
                    if (x + g > ax + ag + 1) r.push_back(c + " past " + a);
                    if (a == w.p) break;
                }
                if (x + g > sx + sg) r.push_back(c + " past the window");
            }
            gez(c);
        }
    };
    gez(w.sekme_alan);
    gez(w.p + ".govde.sag");
    gez(w.p + ".govde.sol");
    return r;
}

// On a 1024 × 700 screen the window keeps to the screen and every field,
// check box and button of its settings page and of its right pane is shown
// whole, in Turkish and in English.
TEST(IncelemeDarEkran, AyarlarVeSagBolmeSigar) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    static test::KucukEkran dar_ekran("1024x700x24");
    if (dar_ekran.ad().empty()) GTEST_SKIP() << "Xvfb yok";
    test::EkranDegistir d(dar_ekran.ad());
    tk::Yorumlayici y;
    y.cagir("wm", "withdraw", ".");
    Json kayit = Json::object();
    for (const char* dil_kodu : {"tr", "en"}) {
        if (std::string(dil_kodu) == "en") dil::kur("en");
        struct Geri {
            ~Geri() { dil::detail::sifirla(); }
        } geri;
        Secenekler secenek;
        secenek.kutular.mesaj = [](const std::string&, const std::string&, const std::string& baslik,
                                   const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); };
        auto w = std::make_unique<OnTanimlama>(y, ".", oku({IYI, UYARI, HATALI}), JsonYeri(&kayit), secenek);
        ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "viewable", w->p).mantik(); }, velmorak::test::BEKLEME));
        y.cagir("update");
        EXPECT_LE(y.cagir("winfo", "width", w->p).tam(), 1024) << dil_kodu;
        EXPECT_EQ(kesikler(y, *w), std::vector<std::string>{}) << dil_kodu;
        w.reset();
    }
}

// The window's own width chooses its layout, whatever the screen: made
// 1024 × 700 on a large screen it takes the narrow one (every legend line,
// setting, field and button whole), made wide again the wide one, each
// once; resized inside either range the page is not built again. On every
// page, in Turkish and in English.
TEST_F(IncelemePenceresi, DuzenPencereninGenisliginiIzler) {
    for (const char* dil_kodu : {"tr", "en"}) {
        if (std::string(dil_kodu) == "en") dil::kur("en");
        struct Geri {
            ~Geri() { dil::detail::sifirla(); }
        } geri;
        OnTanimlama& p = ac(oku({IYI, UYARI, HATALI, DELIK}));
        y->cagir("wm", "deiconify", p.p);
        auto boyut = [&](const char* g) {
            // Out of the zoom the window opens in, under a window manager.
            y->cagir("wm", "attributes", p.p, "-zoomed", 0);
            int gen = 0, yuk = 0;
            ASSERT_EQ(std::sscanf(g, "%dx%d", &gen, &yuk), 2) << g;
            boyutla(gen, yuk);
        };
        auto sekmeler_ustte = [&] {
            const std::vector<std::string> bilgi =
                y->cagir("pack", "info", p.sekme_alan.substr(0, p.sekme_alan.rfind('.')) + ".dugmeler").metinler();
            const auto i = std::find(bilgi.begin(), bilgi.end(), "-side");
            return i != bilgi.end() && i + 1 != bilgi.end() && i[1] == "top";
        };
        auto sayfa = [&] { return y->cagir("winfo", "id", p.sekme_alan + ".g10").metin(); };
        boyut("1500x900+0+0");
        EXPECT_FALSE(sekmeler_ustte()) << dil_kodu;
        EXPECT_EQ(kesikler(*y, p), std::vector<std::string>{}) << dil_kodu << " 1500x900";
        const std::string genis_sayfa = sayfa();
        boyut("1024x700+0+0");
        EXPECT_TRUE(sekmeler_ustte()) << dil_kodu;
        const std::string dar_sayfa = sayfa();
        EXPECT_NE(dar_sayfa, genis_sayfa) << dil_kodu;
        for (const char* s : {"opt", "harita", "kucuk"}) {
            p.sekme(s);
            y->cagir("update");
            EXPECT_EQ(kesikler(*y, p), std::vector<std::string>{}) << dil_kodu << " 1024x700 " << s;
        }
        p.sekme("opt");
        const std::string dar_sayfa2 = sayfa();
        boyut("1100x740+0+0");
        EXPECT_EQ(sayfa(), dar_sayfa2) << dil_kodu << ": built again inside the narrow range";
        EXPECT_EQ(kesikler(*y, p), std::vector<std::string>{}) << dil_kodu << " 1100x740";
        boyut("1500x900+0+0");
        EXPECT_FALSE(sekmeler_ustte()) << dil_kodu;
        EXPECT_EQ(kesikler(*y, p), std::vector<std::string>{}) << dil_kodu << " 1500x900 again";
        w.reset();
    }
}

TEST_F(IncelemePenceresi, SorunListesiVeIzgaraSatirlari) {
    // Duplicate lines (warnings) and inner open lines (errors) in one
    // drawing, a spline gear with a warning in the other.
    OnTanimlama& p = ac(oku({"smc__DUAL_EZRPLATES.DXF", UYARI}));
    const auto satirlar = y->cagir(p.sorun_agac, "children", "").metinler();
    ASSERT_EQ(satirlar.size(), p.sorunlar.size());
    std::vector<std::string> sira;
    for (const std::string& id : satirlar) {
        const auto d = y->cagir(p.sorun_agac, "item", id, "-values").metinler();
        const std::string ad = dosya_adi(p.sorunlar[std::stoul(id)].first);
        const std::string tag = y->cagir(p.sorun_agac, "item", id, "-tags").metin();
        if (sira.empty() || sira.back() != ad + "/" + tag) sira.push_back(ad + "/" + tag);
        // Each shown text fits its column: whole, or cut with "…".
        const std::array<const char*, 3> sutunlar = {"dosya", "tur", "m"};
        for (std::size_t i = 0; i < sutunlar.size(); ++i) {
            const double en = y->cagir("font", "measure", "TkDefaultFont", d[i]).ondalik();
            EXPECT_LE(en, y->cagir(p.sorun_agac, "column", sutunlar[i], "-width").tam() - 10) << d[i];
        }
        EXPECT_TRUE(d[0] == ad || d[0].find("…") != std::string::npos) << d[0];
    }
    EXPECT_EQ(sira, (std::vector<std::string>{"smc__DUAL_EZRPLATES.DXF/hata", "smc__DUAL_EZRPLATES.DXF/uyari",
                                              std::string(UYARI) + "/uyari"}));
    EXPECT_EQ(y->cagir(p.sorun_agac, "tag", "configure", "uyari", "-foreground").metin(), "#D97706");
    // The grid's cell of the faulty file names its first error and counts the others.
    std::vector<std::string> metinler;
    for (const std::string& id : y->cagir(p.t_ana, "find", "all").metinler())
        if (y->cagir(p.t_ana, "type", id).metin() == "text")
            metinler.push_back(y->cagir(p.t_ana, "itemcget", id, "-text").metin());
    EXPECT_NE(std::find(metinler.begin(), metinler.end(), "✖ Açık çizgi (iç) (+17)"), metinler.end());
    EXPECT_NE(std::find(metinler.begin(), metinler.end(), "1 parça  •  32.19x32.02  •  ⚠"), metinler.end());
}

// In the narrow file list of a laptop's screen every line of a row stays
// inside the list, in either language: a long state line ("hatalı —
// alınmayacak") takes two lines, a size is shortened with "…".
TEST_F(IncelemePenceresi, DarDosyaListesindeSatirlarSigar) {
    for (const char* dil_kodu : {"tr", "en"}) {
        if (std::string(dil_kodu) == "en") dil::kur("en");
        struct Geri {
            ~Geri() { dil::detail::sifirla(); }
        } geri;
        OnTanimlama& p = ac(oku({IYI, HATALI, UYARI}));
        y->cagir("wm", "deiconify", p.p);
        y->cagir("wm", "attributes", p.p, "-zoomed", 0);
        y->cagir("wm", "geometry", p.p, "1024x700+0+0");
        // Laid out at the new size: the window as wide as asked (or as its
        // least width) and the list's rows drawn for the width the list now has.
        const long long en_az = y->cagir("wm", "minsize", p.p).liste().at(0).tam();
        ASSERT_TRUE(y->bekle(
            [&] {
                y->guncelle_bosta();
                const std::vector<std::string> bolge = y->cagir(p.dosya_liste, "cget", "-scrollregion").metinler();
                return y->cagir("winfo", "width", p.p).tam() == std::max(1024LL, en_az) && bolge.size() == 4 &&
                       std::stod(bolge[2]) == static_cast<double>(y->cagir("winfo", "width", p.dosya_liste).tam());
            },
            velmorak::test::BEKLEME))
            << dil_kodu;
        const long long gen = y->cagir("winfo", "width", p.dosya_liste).tam();
        ASSERT_GT(gen, 1);
        int yazi = 0;
        for (const std::string& id : y->cagir(p.dosya_liste, "find", "all").metinler()) {
            if (y->cagir(p.dosya_liste, "type", id).metin() != "text") continue;
            ++yazi;
            const std::vector<std::string> k = y->cagir(p.dosya_liste, "bbox", id).metinler();
            ASSERT_EQ(k.size(), 4u);
            EXPECT_LE(std::stoll(k[2]), gen + 1)
                << dil_kodu << " " << y->cagir(p.dosya_liste, "itemcget", id, "-text").metin();
        }
        EXPECT_EQ(yazi, 9) << dil_kodu;
        EXPECT_EQ(durum(1), dil_kodu == std::string("en") ? "has errors — not imported" : "hatalı — alınmayacak");
        w.reset();
    }
}

// Twelve plates of 1,600 holes each: the window is built at once and the
// cells of "all files" are drawn a few at a time between the window's events
// (a timer ticking meanwhile sees them partly drawn), the list's pictures
// come from workers; in the end every cell and every row has its drawing.
// The cells' slice is set to nothing, so that each slice draws one cell
// however fast the machine: the tick sees each count of cells still to
// come, one cell fewer each time.
TEST_F(IncelemePenceresi, CokDelikliLevhalarPencereyiBeklemez) {
    const fs::path k = fs::temp_directory_path() / ("inceleme_levha_" + std::to_string(::getpid()));
    fs::create_directories(k);
    Analiz_haritasi h;
    for (int p = 0; p < 12; ++p) {
        std::string d = "0\nSECTION\n2\nENTITIES\n";
        const double W = 1000 + p;
        for (const auto& [x0, y0, x1, y1] : std::vector<std::array<double, 4>>{
                 {0, 0, W, 0}, {W, 0, W, 1000}, {W, 1000, 0, 1000}, {0, 1000, 0, 0}})
            d += "0\nLINE\n8\n0\n10\n" + std::to_string(x0) + "\n20\n" + std::to_string(y0) + "\n11\n" +
                 std::to_string(x1) + "\n21\n" + std::to_string(y1) + "\n";
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 40; ++j)
                d += "0\nCIRCLE\n8\n0\n10\n" + std::to_string(24.0 * (i + 1)) + "\n20\n" +
                     std::to_string(24.0 * (j + 1)) + "\n40\n4.0\n";
        d += "0\nENDSEC\n0\nEOF\n";
        const fs::path yol = k / ("levha_" + std::to_string(p) + ".dxf");
        std::ofstream(yol, std::ios::binary) << d;
        h.emplace_back(yol.string(), std::make_shared<Analiz>(dosyayi_oku(yol.string()).analiz));
    }
    secenek.hucre_dilimi = std::chrono::milliseconds(0);
    w = std::make_unique<OnTanimlama>(*y, ".", h, JsonYeri(&kayit), secenek);
    ASSERT_TRUE(w->hepsi);
    EXPECT_GT(w->bekleyen_hucre(), 0u);
    std::vector<std::size_t> sayilar;
    std::set<std::size_t> bekleyenler;
    tk::Zamanlayici tik;
    std::function<void()> say = [&] {
        sayilar.push_back(y->cagir(w->t_ana, "find", "all").metinler().size());
        bekleyenler.insert(w->bekleyen_hucre());
        tik = y->sonra(0, say);
    };
    say();
    ASSERT_TRUE(y->bekle([&] { return w->bekleyen_hucre() == 0 && w->bekleyen_resim() == 0; }, 120s));
    y->bekle([] { return false; }, 100ms);
    tik.iptal();
    const std::size_t son = y->cagir(w->t_ana, "find", "all").metinler().size();
    EXPECT_GT(son, 12u * 1600u);
    EXPECT_TRUE(std::any_of(sayilar.begin(), sayilar.end(), [&](std::size_t n) { return n > 0 && n < son; }));
    for (std::size_t n = 1; n < 12; ++n) EXPECT_TRUE(bekleyenler.count(n)) << n << " hücre kala bakılmadı";
    std::size_t resim = 0;
    for (const std::string& id : y->cagir(w->dosya_liste, "find", "all").metinler())
        resim += y->cagir(w->dosya_liste, "type", id).metin() == "image";
    EXPECT_EQ(resim, 12u);
    w.reset();
    std::error_code e;
    fs::remove_all(k, e);
}

// A drawing of tens of thousands of findings fills the issue list in
// pieces between the window's events, every finding a row in the list's
// order; the window closed while rows are still to come is gone for good.
TEST_F(IncelemePenceresi, CokSorunluCizimListesiParcaParcaDolar) {
    Analiz_haritasi h = oku({HATALI});
    Analiz& an = *h.front().second;
    ASSERT_FALSE(an.sorunlar.empty());
    const Sorun ilk = an.sorunlar.front();
    while (an.sorunlar.size() < 60000) an.sorunlar.push_back(ilk);
    const std::size_t n = an.sorunlar.size();
    for (bool kapat : {false, true}) {
        SCOPED_TRACE(kapat ? "closed midway" : "filled");
        w = std::make_unique<OnTanimlama>(*y, ".", h, JsonYeri(&kayit), secenek);
        if (kapat) {
            ASSERT_GT(w->bekleyen_sorun(), 0u);
            w.reset();
            y->bekle([] { return false; }, 200ms);
            continue;
        }
        std::vector<std::size_t> sayilar;
        tk::Zamanlayici tik;
        std::function<void()> say = [&] {
            sayilar.push_back(static_cast<std::size_t>(y->cagir(w->sorun_agac, "children", "").liste().size()));
            tik = y->sonra(5, say);
        };
        say();
        ASSERT_TRUE(y->bekle([&] { return w->bekleyen_sorun() == 0; }, 120s));
        tik.iptal();
        const std::vector<std::string> satirlar = y->cagir(w->sorun_agac, "children", "").metinler();
        ASSERT_EQ(satirlar.size(), n);
        for (std::size_t i : {std::size_t{0}, n / 2, n - 1}) EXPECT_EQ(satirlar[i], std::to_string(i));
        EXPECT_TRUE(std::any_of(sayilar.begin(), sayilar.end(), [&](std::size_t k) { return k > 0 && k < n; }));
        // a row of the last piece is chosen as any other
        y->cagir(w->sorun_agac, "selection", "set", std::to_string(n - 1));
        ASSERT_TRUE(y->bekle(
            [&] { return y->cagir(w->sorun_aciklama, "cget", "-text").metin().rfind("Bir soruna", 0) != 0; },
            velmorak::test::BEKLEME));
        w.reset();
    }
}

}  // namespace
}  // namespace velmorak::inceleme

namespace velmorak::inceleme {
namespace {

// Under a window manager with another program on the desktop: the user
// starts the reading and goes to the other program and types there; the
// review window comes by itself at the end of the reading. It leaves the
// keyboard where the user is: a key typed at once, 0.5 s and 3 s after it
// came reaches the other program (its Return too) and none reaches the
// review. When the user comes back to it (a click on it) it has the
// keyboard, and a key reaches it.
TEST_F(IncelemePenceresi, KendiligindenGelinceKlavyeBaskaProgramdaKalir) {
    using velmorak::test::xdotool;
    if (!velmorak::test::programda_var("openbox") || !velmorak::test::programda_var("xdotool") ||
        !velmorak::test::programda_var("wish"))
        GTEST_SKIP() << "openbox, xdotool ya da wish yok";
    velmorak::test::Surec wm({"openbox", "--sm-disable"});
    ASSERT_TRUE(wm.calisti());
    velmorak::test::Masaustu m(*y);
    y->cagir("wm", "geometry", ".", "600x400+40+40");
    ASSERT_TRUE(y->bekle([&] { return m.cerceveli("."); }, velmorak::test::BEKLEME)) << "pencere yöneticisi başlamadı";
    velmorak::test::DisProgram dis(*y);
    ASSERT_TRUE(dis.acildi()) << "başka program açılmadı";
    ASSERT_TRUE(dis.yaz("abc")) << "yazılan başka programa ulaşmadı: '" << dis.okunan() << "'";

    const auto h = oku({IYI});
    w = std::make_unique<OnTanimlama>(*y, ".", h, JsonYeri(&kayit), secenek);
    const std::string p = w->p;
    int incelemede = 0;
    y->bagla(p, "<KeyPress>", [&](tk::Olay&) { ++incelemede; }, true);
    bool bakildi = false;
    // What the user meets, checked while the window waits as it does in the
    // program.
    auto z = y->sonra(0, [&] {
        bakildi = true;
        EXPECT_TRUE(y->bekle([&] { return m.cerceveli(p) && m.grab() == p; }, velmorak::test::BEKLEME)) << m.durum();
        for (const int ms : {0, 500, 3000}) {
            y->bekle([] { return false; }, std::chrono::milliseconds(ms));
            EXPECT_TRUE(dis.odakta()) << ms << " ms sonra klavye başka programda değil; odak '" << m.odak() << "'";
            xdotool({"type", "z"});
        }
        xdotool({"key", "Return"});
        EXPECT_TRUE(y->bekle([&] { return dis.okunan() == "abczzz"; }, 5s)) << "başka programa giden: '" << dis.okunan() << "'";
        EXPECT_EQ(incelemede, 0) << "tuşlar inceleme penceresine gitti";
        // The user comes back to it.
        EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return m.tiklanir(w->p + ".alt"); },
                                                 [&] { return m.odak().rfind(p, 0) == 0; }))
            << "dönüşte odak '" << m.odak() << "'";
        incelemede = 0;
        EXPECT_TRUE(velmorak::test::girdi_ulasir(*y, [&] { return xdotool({"key", "shift"}); },
                                                 [&] { return incelemede > 0; }))
            << "dönüşte tuş inceleme penceresine ulaşmadı";
        w->iptal();
    });
    w->bekle();
    EXPECT_TRUE(bakildi);
    EXPECT_FALSE(w->sonuc.has_value());
}

}  // namespace
}  // namespace velmorak::inceleme
