// The automatic nest window: reading typed numbers, the stored options with
// their older values, OK writing the options, rotation and plate list (each
// result keeps its own plate when rows move or go), the refusals, the seven
// kinds under Xvfb, and the grab coming back after a child window.
#include "ortak/kutu_kaydi.h"
#include "dialogs/otomatik_yuva.h"
#include "dialogs/sayi_kutusu.h"

#include "dialogs/yuva_ornek.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <chrono>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace std::chrono_literals;

namespace {

using ornek::uc_plakali;

TEST(OtomatikYuvaMantik, SayilarVeKayit) {
    EXPECT_EQ(oto_sayi("2,5 min"), 2.5);
    EXPECT_EQ(oto_sayi("10min"), 10.0);
    EXPECT_EQ(oto_sayi("12 mm"), 12.0);
    EXPECT_EQ(oto_sayi("harf"), std::nullopt);
    EXPECT_EQ(oto_sayi(""), std::nullopt);
    EXPECT_EQ(oto_yaz(1250.0), "1250,00");
    Is is_;
    is_.ayarlar["yuva"] = Json{{"mod", "Mevcut"}, {"gelismis_mod", "Sarma"}, {"yon", "Sol"}, {"coedge_mod", "x"}};
    is_.ayarlar["donme"] = "15° adım";
    const Json k = oto_yuva_kaydi(is_);
    EXPECT_EQ(k["plaka_modu"], "Mevcut");
    EXPECT_EQ(k["gelismis_mod"], "Rulo");
    EXPECT_EQ(k["yon"], "Yatay");
    EXPECT_EQ(k["coedge_mod"], "Kısmi");
    EXPECT_EQ(oto_dondur(is_, k), "Herhangi açı");
    EXPECT_EQ(oto_yuva_turu("bilinmeyen").dugme, "Yuva başlat");
    EXPECT_EQ(oto_yuva_turu("doldur").dugme, "Yuvaya devam et");
    // OK in a compact kind: numbers read, a huge count kept within range, the rotation written.
    Is j;
    Json d = oto_yuva_kaydi(j);
    d["coedge_min"] = "12 mm";
    d["coedge_max"] = "1e30";
    d["sure_dk"] = "2,5min";
    d["dondur"] = "180°";
    d["strateji"] = "Birincil";
    d["min_sonuc"] = true;
    const auto [tur, m] = oto_yuva_uygula(j, d, std::nullopt);
    EXPECT_EQ(m, "");
    EXPECT_EQ(j.ayarlar["yuva"]["coedge_min"], 12.0);
    EXPECT_EQ(j.ayarlar["yuva"]["coedge_max"], 1000000000);
    EXPECT_EQ(j.ayarlar["yuva"]["sure_dk"], 2.5);
    EXPECT_EQ(j.ayarlar["yuva"]["min_sonuc"], false);
    EXPECT_EQ(j.ayarlar["donme"], "0/180");
    d["sure_dk"] = "0min";
    EXPECT_EQ(oto_yuva_uygula(j, d, std::nullopt).first, "hata");
    // A roll size below 0 is refused where it is typed, outside the roll mode too.
    d["sure_dk"] = "2";
    d["plaka_modu"] = "Liste";
    d["rulo_boy"] = "-3000";
    const std::vector<OtoPlaka> plakalar = oto_plakalari(j);
    EXPECT_EQ(oto_yuva_uygula(j, d, plakalar), std::make_pair(std::string("hata"), std::string("Rulo ölçüleri 0'dan küçük olamaz.")));
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_boy"], 3000.0);
    // The roll becomes a plate of the job: a width past what the save takes
    // is refused as a typed plate is.
    d["rulo_boy"] = "3000";
    d["rulo_genislik"] = "12501250";
    EXPECT_EQ(oto_yuva_uygula(j, d, plakalar),
              std::make_pair(std::string("hata"), t_doldur("X, Y ve marj en çok {0} mm olabilir.", {"2500000"})));
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_genislik"], 1250.0);
    // A number typed wrong (the letter O for a zero) is refused with the
    // field's name and stores nothing: no field takes it as 0 or a default.
    d["rulo_genislik"] = "1250";
    j.ayarlar["yuva"]["rulo_marj"] = 10.0;
    const struct {
        const char* alan;
        const char* yazilan;
        const char* etiket;
    } yanlislar[] = {{"rulo_marj", "1O", "Kenar payı"},         {"rulo_boy", "3OOO", "En fazla boy"},
                     {"rulo_genislik", "5a", "Rulo genişliği"}, {"coedge_min", "1O mm", "En az co-edge uzunluğu"},
                     {"coedge_max", "iki", "En fazla co-edge adedi"}, {"sure_dk", "5dk", "Yuva süresi"}};
    for (const auto& y : yanlislar) {
        Json e = d;
        e[y.alan] = y.yazilan;
        EXPECT_EQ(oto_yuva_uygula(j, e, plakalar),
                  std::make_pair(std::string("hata"), t_doldur("{0} alanında geçersiz sayı: {1}", {y.etiket, y.yazilan})))
            << y.alan;
        EXPECT_EQ(j.ayarlar["yuva"]["rulo_marj"], 10.0) << y.alan;
    }
    d["rulo_marj"] = "\u00A05\u00A0";
    EXPECT_EQ(oto_yuva_uygula(j, d, plakalar).second, "");
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_marj"], 5.0);
    // A box left blank takes its value when missing, without a word: the
    // roll boxes too while the roll is not used.
    Json bos = d;
    for (const char* k : {"coedge_min", "sure_dk", "rulo_marj", "rulo_genislik", "rulo_boy"}) bos[k] = " ";
    EXPECT_EQ(oto_yuva_uygula(j, bos, plakalar).second, "");
    EXPECT_EQ(j.ayarlar["yuva"]["coedge_min"], 10.0);
    EXPECT_EQ(j.ayarlar["yuva"]["sure_dk"], 5.0);
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_marj"], 0.0);
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_genislik"], 1250.0);
    EXPECT_EQ(j.ayarlar["yuva"]["rulo_boy"], 3000.0);
}

class OtomatikYuvaPencere : public tk::test::TkTest {};

TEST_F(OtomatikYuvaPencere, YediTurKurulur) {
    for (const std::string& tur : OTO_YUVA_TURLERI()) {
        Is is_ = uc_plakali();
        OtomatikYuva p(*y, ".", is_, 0, tur);
        EXPECT_EQ(y->cagir("wm", "title", p.pen).metin(), oto_yuva_turu(tur).baslik);
        EXPECT_EQ(y->cagir(p.baslat, "cget", "-text").metin(), oto_yuva_turu(tur).dugme);
        EXPECT_EQ(!p.tv.empty(), oto_yuva_tam(tur)) << tur;
        EXPECT_EQ(!p.temizle_onay.empty(), tur == "oto" || tur == "bu_parca" || tur == "sadece") << tur;
        if (!p.r_secili.empty()) {
            EXPECT_EQ(y->cagir(p.r_secili, "cget", "-state").metin(), "disabled");
        }
        // "Birincil" turns the professional options off.
        EXPECT_EQ(y->cagir(p.c_min, "cget", "-state").metin(), "normal");
    }
}

// At the window's own size, in either language, the option to clear the
// results stands whole beside the buttons: it wraps in the room they leave.
TEST_F(OtomatikYuvaPencere, TemizleSecenegiDugmelerinYanindaTam) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        for (const char* tur : {"oto", "bu_parca", "sadece"}) {
            Is is_ = uc_plakali();
            OtomatikYuva p(*y, ".", is_, 0, tur);
            y->cagir("update");
            y->cagir("update");
            auto sayi = [&](const char* ne, const std::string& w) { return y->cagir("winfo", ne, w).tam(); };
            const std::string& c = p.temizle_onay;
            EXPECT_GE(sayi("width", c) + 1, sayi("reqwidth", c)) << dil_kodu << " " << tur;
            EXPECT_GE(sayi("height", c), sayi("reqheight", c)) << dil_kodu << " " << tur;
            EXPECT_LE(sayi("rootx", c) + sayi("width", c), sayi("rootx", p.baslat)) << dil_kodu << " " << tur;
        }
    }
}

// At the opening size of the full kinds the roll fields, the last one
// ("Kenar payı") with its arrow too, lie inside the plate choice frame,
// in either language; the list's "Seç  ▾" is 8 characters wide.
TEST_F(OtomatikYuvaPencere, RuloAlanlariAcilisBoyundaKesilmez) {
    for (const char* dil_kodu : {"tr", "en"}) {
        dil::kur(dil_kodu);
        for (const char* tur : {"oto", "sadece"}) {
            Is is_ = uc_plakali();
            OtomatikYuva p(*y, ".", is_, 0, tur);
            y->cagir("wm", "geometry", p.pen, "880x700");
            y->cagir("update");
            ASSERT_EQ(p.rulo_alanlar.size(), 3u);
            EXPECT_EQ(y->cagir(p.sec_dugmesi, "cget", "-width").tam(), 8);
            const std::string kutu = p.rulo_alanlar.back()->yol();
            const std::string cerceve = y->cagir("winfo", "parent", y->cagir("winfo", "parent", kutu).metin()).metin();
            auto sag = [&](const std::string& w) {
                return y->cagir("winfo", "rootx", w).tam() + y->cagir("winfo", "width", w).tam();
            };
            EXPECT_EQ(y->cagir("winfo", "width", kutu).tam(), y->cagir("winfo", "reqwidth", kutu).tam())
                << dil_kodu << " " << tur;
            EXPECT_LE(sag(kutu), sag(cerceve) - 2) << dil_kodu << " " << tur;
            // With room enough the three stand in one row again.
            y->cagir("wm", "geometry", p.pen, "1300x700");
            y->cagir("update");
            EXPECT_EQ(y->cagir("winfo", "rooty", kutu).tam(),
                      y->cagir("winfo", "rooty", p.rulo_alanlar.front()->yol()).tam())
                << dil_kodu << " " << tur;
        }
    }
    dil::detail::sifirla();
}

// A remnant plate's row names it with the remnant mark of the language
// shown ("B (artık)", in English "B (remnant)").
TEST_F(OtomatikYuvaPencere, ArtikPlakaSatiriDildeYazilir) {
    for (const auto& [dil_kodu, beklenen] : {std::pair{"tr", "B (artık)"}, std::pair{"en", "B (remnant)"}}) {
        dil::kur(dil_kodu);
        Is is_ = uc_plakali();
        OtomatikYuva p(*y, ".", is_, 0, "oto");
        ASSERT_FALSE(p.tv.empty());
        EXPECT_EQ(y->cagir(p.tv, "item", "1", "-values").metinler().at(1), beklenen);
        EXPECT_EQ(y->cagir(p.tv, "item", "0", "-values").metinler().at(1), "A");
    }
    dil::detail::sifirla();
}

// The program's default plate name, kept in Turkish by defaults saved while
// Turkish was chosen, reads in the language shown; the job keeps it.
TEST_F(OtomatikYuvaPencere, VarsayilanPlakaAdiDildeYazilir) {
    for (const auto& [dil_kodu, beklenen] : {std::pair{"tr", "Yazım 1"}, std::pair{"en", "Plate 1"}}) {
        dil::kur(dil_kodu);
        Is is_ = uc_plakali();
        is_.stoklar[0].ad = "Yazım 1";
        OtomatikYuva p(*y, ".", is_, 0, "oto");
        ASSERT_FALSE(p.tv.empty());
        EXPECT_EQ(y->cagir(p.tv, "item", "0", "-values").metinler().at(1), beklenen);
        EXPECT_EQ(is_.stoklar[0].ad, "Yazım 1");
    }
    dil::detail::sifirla();
}

// A "?" sign's note: type 9, wrapped at 360 px, "#FFFFE0", 18 px right of
// and below the sign; leaving the sign closes it.
TEST_F(OtomatikYuvaPencere, SoruIsaretininNotu) {
    Is is_ = uc_plakali();
    OtomatikYuva p(*y, ".", is_, 0, "oto");
    y->cagir("wm", "geometry", p.pen, "1300x700+0+0");  // room for the note beside the first sign
    y->cagir("update");
    std::string soru;
    std::function<void(const std::string&)> bul = [&](const std::string& w) {
        for (const std::string& c : y->cagir("winfo", "children", w).metinler()) {
            if (y->cagir("winfo", "class", c).metin() == "Label" && y->cagir(c, "cget", "-text").metin() == "?" &&
                y->cagir("winfo", "ismapped", c).mantik() &&
                (soru.empty() || y->cagir("winfo", "rootx", c).tam() < y->cagir("winfo", "rootx", soru).tam()))
                soru = c;  // the leftmost sign
            bul(c);
        }
    };
    bul(p.pen);
    ASSERT_FALSE(soru.empty());
    auto notlar = [&] {
        std::vector<std::string> v;
        for (const std::string& c : y->cagir("winfo", "children", soru).metinler())
            if (y->cagir("winfo", "class", c).metin() == "Toplevel") v.push_back(c);
        return v;
    };
    y->cagir("event", "generate", soru, "<Enter>");
    y->cagir("update");
    const auto v = notlar();
    ASSERT_EQ(v.size(), 1u);
    const std::string l = v[0] + ".l";
    EXPECT_EQ(y->cagir("font", "actual", y->cagir(l, "cget", "-font"), "-size").tam(), 9);
    EXPECT_EQ(y->cagir(l, "cget", "-wraplength").tam(), 360);
    EXPECT_EQ(y->cagir(l, "cget", "-background").metin(), "#FFFFE0");
    EXPECT_EQ(y->cagir("winfo", "rootx", v[0]).tam(), y->cagir("winfo", "rootx", soru).tam() + 18);
    EXPECT_EQ(y->cagir("winfo", "rooty", v[0]).tam(), y->cagir("winfo", "rooty", soru).tam() + 18);
    y->cagir("event", "generate", soru, "<Leave>");
    EXPECT_TRUE(notlar().empty());
}

TEST_F(OtomatikYuvaPencere, TamamPlakaListesiniYazarSonuclarKendiPlakalarindaKalir) {
    Is is_ = uc_plakali();
    OtomatikYuva p(*y, ".", is_, 2, "oto");
    ASSERT_FALSE(p.tv.empty());
    y->cagir(p.tv, "selection", "set", "2");
    p._tasi(-1);  // C above B
    y->cagir(p.tv, "selection", "set", "0");
    p._sil();     // A goes
    p._ekle("Standart", 1250, 2500);
    p._ekle("Yanlış", -1250, 2500);  // a size below zero is no plate
    ASSERT_EQ(p.stoklar.size(), 3u);
    y->cagir(p.baslat, "invoke");
    EXPECT_TRUE(p.sonuc);
    ASSERT_EQ(is_.stoklar.size(), 3u);
    EXPECT_EQ(is_.stoklar[0].ad, "C");
    EXPECT_EQ(is_.stoklar[1].ad, "B");
    EXPECT_EQ(is_.levhalar[0].stok_no, 0);  // A is gone: the first plate
    EXPECT_EQ(is_.levhalar[1].stok_no, 1);  // B
    EXPECT_EQ(is_.levhalar[2].stok_no, 0);  // C
    EXPECT_EQ(is_.ayarlar["plaka_liste_sirasi"], true);
    EXPECT_EQ(is_.ayarlar["yuva"]["mod"], "Tüm sonuçlar");
    EXPECT_EQ(is_.ayarlar["donme"], "0/90/180/270");  // "90°", as the job had it
}

// A plate row edited with a count below zero keeps its row, as a size of
// zero does: such a count would leave the plate unused. 0 and 7 are counts.
TEST_F(OtomatikYuvaPencere, EksiPlakaAdediSatiriDegistirmez) {
    Is is_ = uc_plakali();
    OtomatikYuva p(*y, ".", is_, 0, "oto");
    ASSERT_FALSE(p.tv.empty());
    y->guncelle_bosta();
    for (const auto& [alan, deger, beklenen] : std::vector<std::tuple<const char*, int, std::optional<int>>>{
             {"adet", -2, std::nullopt}, {"sinir", -1, std::nullopt}, {"adet", 0, 0}, {"adet", 7, 7}}) {
        SCOPED_TRACE(std::string(alan) + " " + std::to_string(deger));
        p.plaka_formu = [&, alan = alan, deger = deger](const Json& bas) {
            Json d = bas;
            d[alan] = deger;
            return std::optional<Json>(d);
        };
        const std::vector<tk::Nesne> kutu = y->cagir(p.tv, "bbox", "0").liste();
        ASSERT_EQ(kutu.size(), 4u);
        const long long x = kutu[0].tam() + kutu[2].tam() / 2, yy = kutu[1].tam() + kutu[3].tam() / 2;
        p._cift(static_cast<int>(x), static_cast<int>(yy));
        const Stok& s = p.stoklar[0].stok;
        EXPECT_EQ(std::string(alan) == "adet" ? s.adet : s.sinir, beklenen);
    }
}

TEST_F(OtomatikYuvaPencere, Reddler) {
    Is is_ = uc_plakali();
    const Json once = is_.ayarlar;
    OtomatikYuva p(*y, ".", is_, 0, "oto");
    std::vector<std::string> mesajlar;
    p.mesaj = [&](const std::string& tur, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
        mesajlar.push_back(tur + " " + b + ": " + m);
    };
    p._hepsi(false);
    y->cagir(p.baslat, "invoke");
    p._hepsi(true);
    p.k_max->set("1");
    y->cagir(p.baslat, "invoke");
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[0], "uyari Otomatik yuva: Plaka listesinde en az bir plaka işaretli olmalı.");
    EXPECT_EQ(mesajlar[1], "hata Otomatik yuva: Geçersiz sayı (co-edge uzunluğu ≥ 0, en fazla adet ≥ 2, süre > 0).");
    EXPECT_FALSE(p.sonuc);
    EXPECT_TRUE(y->var_mi(p.pen));
    EXPECT_EQ(is_.ayarlar, once);
    y->cagir(p.iptal_dugmesi, "invoke");
    EXPECT_FALSE(y->var_mi(p.pen));
    EXPECT_EQ(is_.ayarlar, once);
    EXPECT_EQ(is_.stoklar.size(), 3u);
}

TEST_F(OtomatikYuvaPencere, AltPencereKapaninacaGrabGeriAlinir) {
    Is is_ = uc_plakali();
    bool cagrildi = false;
    OtomatikYuva p(*y, ".", is_, 0, "doldur", [&] {
        cagrildi = true;
        // A modal settings window of its own over the nesting window.
        y->cagir("toplevel", ".alt_ayar");
        y->bekle([&] { return y->cagir("winfo", "viewable", ".alt_ayar").mantik(); }, velmorak::test::BEKLEME);
        y->cagir("grab", "set", ".alt_ayar");
        y->cagir("destroy", ".alt_ayar");
    });
    ASSERT_TRUE(y->bekle([&] { return y->cagir("grab", "current").metin() == p.pen; }, velmorak::test::BEKLEME));
    // The link stands on the second tab.
    const std::string sekme = y->cagir("winfo", "parent", p.baglanti).metin();
    y->cagir(y->cagir("winfo", "parent", sekme).metin(), "select", sekme);
    ASSERT_TRUE(y->bekle([&] { return y->cagir("winfo", "viewable", p.baglanti).mantik(); }, velmorak::test::BEKLEME));
    y->cagir("event", "generate", p.baglanti, "<Button-1>");
    EXPECT_TRUE(cagrildi);
    EXPECT_EQ(y->cagir("grab", "current").metin(), p.pen);
    y->cagir("event", "generate", p.pen, "<Escape>");
    EXPECT_FALSE(p.sonuc);
}

}  // namespace
