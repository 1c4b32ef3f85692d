// The price tool's texts and readings without a window.
#include "quote/fiyat_metinleri.h"

#include "core/dil.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

namespace velmorak {
namespace {

// The second argument of _sayi_oku comes back for text that is no number. Comma is the decimal
// sign and a space may group thousands, but only in full groups of three after a first group that
// is not 0: "7 850" reads, "1 5" and "0 15" do not. Text with both dot and comma is refused in
// either order.
TEST(FiyatMetinleri, SayiOku) {
    struct Durum {
        const char* metin;
        double beklenen;
    };
    for (const Durum& d : {Durum{"12,5", 12.5}, Durum{" 7 ", 7.0}, Durum{"", -1}, Durum{"1.234,5", -1},
                           Durum{"1,234.5", -1}, Durum{"nan", -1}, Durum{"inf", -1}, Durum{"-3e2", -300},
                           Durum{"abc", -1}, Durum{"7 850", 7850}, Durum{"1 5", -1}, Durum{"0 15", -1},
                           Durum{"12 500,5", 12500.5}}) {
        SCOPED_TRACE(d.metin);
        EXPECT_EQ(_sayi_oku(d.metin, -1), d.beklenen);
    }
}

TEST(FiyatMetinleri, PlakaVeEbat) {
    FiyatVerisi v;
    EXPECT_EQ(_plaka_adedi_metni(v), "—");
    v.plaka_adedi_yaklasik = true;
    v.sonuc_sayisi = 7;
    EXPECT_EQ(_plaka_adedi_metni(v), "Bilinmiyor (~7 desen üretilmiş)");
    // A known count wins although the approximate flag is still set.
    v.plaka_adedi = 4;
    EXPECT_EQ(_plaka_adedi_metni(v), "4 adet");

    EXPECT_EQ(_ebat_metni(v), "—");
    // Sizes are compared after rounding, so 3000.2 and 2999.8 are one size; the kind with width 0
    // is left out. Four kinds thus give two sizes.
    v.plaka_turleri = {{"a", 3000.2, 1500.0, 1}, {"b", 2999.8, 1500.0, 1}, {"c", 2500.0, 1250.0, 1}, {"d", 0.0, 1.0, 1}};
    EXPECT_EQ(_ebat_metni(v), "2 farklı ebat: 3000 × 1500, 2500 × 1250 mm");
    // A half rounds to the even number: 1250.5 shows as 1250, not 1251.
    v.plaka_turleri = {{"a", 1250.5, 2500.0, 1}};
    EXPECT_EQ(_ebat_metni(v), "1250 × 2500 mm");
    // With no kinds listed, the size comes from the single-plate fields.
    v.plaka_turleri.clear();
    v.plaka_genislik_mm = 3000;
    v.plaka_yukseklik_mm = 1500;
    EXPECT_EQ(_ebat_metni(v), "3000 × 1500 mm");
}

TEST(FiyatMetinleri, GorunumMetinleri) {
    EXPECT_EQ(para_metni("₺", 1234567.891), "₺1,234,567.89");
    EXPECT_EQ(para_metni("€", 0), "€0.00");
    EXPECT_EQ(kalinlik_metni(2.0), "2.0 mm");
    EXPECT_EQ(kalinlik_metni(1.25), "1.25 mm");
    EXPECT_EQ(kalinlik_metni(std::nullopt), "— mm");
    // 3725.7 s is 1 h, 2 min and 5.7 s; seconds are dropped, not rounded, which is why 3599.9 s
    // stays below the full hour.
    EXPECT_EQ(kesim_suresi_metni(3725.7), "1 saat 2 dakika");
    EXPECT_EQ(kesim_suresi_metni(3599.9), "0 saat 59 dakika");
    EXPECT_EQ(kesim_suresi_metni(7200), "2 saat 0 dakika");
    EXPECT_EQ(gaz_satiri("oksijen", std::string("45.0")), "⛽ OKSIJEN → 45.0€/saat");
    EXPECT_EQ(gaz_satiri("argon", std::nullopt), "⚠ Gaz algılanamadı");
    // with English shown the gas reads by its English name
    t_kur([](std::string_view s) -> std::string {
        if (s == "Oksijen") return "Oxygen";
        if (s == "⛽ {0} → {1}€/saat") return "⛽ {0} → {1}€/h";
        return std::string(s);
    });
    EXPECT_EQ(gaz_satiri("oksijen", std::string("45.0")), "⛽ OXYGEN → 45.0€/h");
    // The lookup above has no entry for this gas and returns its name unchanged, so only the unit
    // changes.
    EXPECT_EQ(gaz_satiri("argon", std::string("30")), "⛽ ARGON → 30€/h");
    // The translator is shared state; left in place, it would turn later texts English.
    t_kur({});
    EXPECT_EQ(onerilen_teklif_adi("/a/is_12.nrp2", false), "is_12_teklif.pdf");
    // Only the last extension goes, and a backslash separates folders too.
    EXPECT_EQ(onerilen_teklif_adi("C:\\x\\a.b.nrp2", true), "a.b_yerlesimli_teklif.pdf");
    // the suggested name reads in the language shown
    dil::kur("en");
    // Both names are built while English is set and compared after the reset, so a failed check
    // cannot leave the language switched.
    const std::string tum = onerilen_teklif_adi("/a/is_12.nrp2", true), tek = onerilen_teklif_adi("/a/is_12.nrp2", false);
    dil::detail::sifirla();
    EXPECT_EQ(tum, "is_12_quote_with_layout.pdf");
    EXPECT_EQ(tek, "is_12_quote.pdf");
}

TEST(FiyatMetinleri, Oranlar) {
    FiyatVerisi v;
    // Spaces and capitals are ignored when the gas is looked up: this finds "azot" and its 110.
    v.gaz_tipi = "  AZOT ";
    OranMetinleri m{"7850", "12,5", "1.234,5", "", {{"azot", "110"}, {"oksijen", "45"}}};
    const Oranlar o = _oranlari_oku(v, m);
    EXPECT_EQ(o.yogunluk, 7850);
    EXPECT_EQ(o.kg_fiyati, 12.5);
    EXPECT_EQ(o.kesim_fiyati, 0);
    EXPECT_EQ(o.delme_fiyati, 0);
    EXPECT_EQ(o.saat_fiyati, 110);
    v.gaz_tipi = "";
    // An empty gas type gets this word, which has no entry among the rates, so the hour costs 0.
    EXPECT_EQ(gaz_kelimesi(v), "bilinmiyor");
    EXPECT_EQ(_oranlari_oku(v, m).saat_fiyati, 0);
}

// The price tool reads each rate with the unit its field shows and digits
// grouped as thousands; a text that holds no number is priced as 0 and
// its field named.
TEST(FiyatMetinleri, OranlarBirimleriyleOkunurOkunamayanAdlanir) {
    FiyatVerisi v;
    v.gaz_tipi = "oksijen";
    OranMetinleri m{"7 850", "30 ₺", "1,5 €/m", "0,5 €", {{"oksijen", "45 €/saat"}}};
    std::vector<std::string> okunamayan;
    const Oranlar o = _oranlari_oku(v, m, &okunamayan);
    EXPECT_EQ(o.yogunluk, 7850);
    EXPECT_EQ(o.kg_fiyati, 30);
    EXPECT_EQ(o.kesim_fiyati, 1.5);
    EXPECT_EQ(o.delme_fiyati, 0.5);
    EXPECT_EQ(o.saat_fiyati, 45);
    EXPECT_TRUE(okunamayan.empty());
    // Each text fails in its own way: wrong groups of digits, empty, a group too short, letters,
    // and a unit that is not the field's.
    m = OranMetinleri{"7 85 0", "", "3 0", "abc", {{"oksijen", "45 kg"}}};
    const Oranlar b = _oranlari_oku(v, m, &okunamayan);
    EXPECT_EQ(b.yogunluk, 0);
    EXPECT_EQ(b.kesim_fiyati, 0);
    EXPECT_EQ(b.saat_fiyati, 0);
    // An empty text is a price not entered, which the checks name apart.
    EXPECT_EQ(okunamayan, (std::vector<std::string>{"Yoğunluk (kg/m³)", "Kesim Fiyatı (€/m)", "Delme Fiyatı (€/adet)",
                                                    "Oksijen (€/saat)"}));
    // A price below 0, as an older version stored it, is priced as 0 and
    // named; the scrap allowance keeps its negative.
    okunamayan.clear();
    // Same units as the readable case above, so the sign alone makes three of these texts fail.
    m = OranMetinleri{"-7850", "-5 ₺", "1,5 €/m", "0,5 €", {{"oksijen", "-45 €/saat"}}};
    const Oranlar e = _oranlari_oku(v, m, &okunamayan);
    EXPECT_EQ(e.yogunluk, 0);
    EXPECT_EQ(e.kg_fiyati, 0);
    EXPECT_EQ(e.kesim_fiyati, 1.5);
    EXPECT_EQ(e.saat_fiyati, 0);
    // Adds to the list that the rates have already filled; the names stay in the order of the
    // calls.
    EXPECT_EQ(fiyat_ayari_degeri("kdv", "-20", &okunamayan), 0);
    EXPECT_EQ(fiyat_ayari_degeri("fire_yuzde", "-5", &okunamayan), -5);
    EXPECT_EQ(okunamayan,
              (std::vector<std::string>{"Yoğunluk (kg/m³)", "Kg Fiyatı (₺)", "Oksijen (€/saat)", "KDV (%)"}));
    EXPECT_EQ(okunamayan_fiyat_satiri({"KDV (%)"}), "Okunamayan fiyat ayarı (0 sayıldı): KDV (%)");
    // With nothing unreadable there is no line to show.
    EXPECT_EQ(okunamayan_fiyat_satiri({}), "");
}

}  // namespace
}  // namespace velmorak
