// The command search without a window: keys made from button labels, typed
// texts, the texts that run no search, the first key that contains the text.
#include "nest_window/serit.h"

#include <gtest/gtest.h>

using namespace velmorak::nest;

TEST(KomutAnahtari, LabelsToKeys) {
    struct Durum {
        const char* etiket;
        const char* anahtar;
    };
    const Durum DURUMLAR[] = {
        {"Otomatik\nyuva", "otomatik yuva"},
        {"  Kullanıcı\nayarları ", "kullanıcı ayarları"},  // "ı" is no "i"
        {"Rapor ▾", "rapor"},
        {"▾Ri▾por", "ripor"},
        {"İskelet", "i\xCC\x87skelet"},  // the dotted capital keeps its dot
        {"IŞIK", "işik"},               // no Turkish rules: "I" becomes "i"
        {"Lead-in", "lead-in"},
        {"", ""},
    };
    for (const Durum& d : DURUMLAR) EXPECT_EQ(komut_anahtari(d.etiket), d.anahtar) << d.etiket;
    // Typed text: stripped and lower-cased; a line break is not a blank there.
    EXPECT_EQ(arama_metni("  PDF  "), "pdf");
    EXPECT_EQ(arama_metni("a\nb"), "a\nb");
}

TEST(KomutAnahtari, TextsThatRunNoSearch) {
    const std::string ipucu = ARAMA_IPUCU;
    EXPECT_TRUE(arama_bos("", ipucu));
    EXPECT_TRUE(arama_bos(arama_metni("   "), ipucu));
    EXPECT_TRUE(arama_bos(arama_metni(ipucu), ipucu));
    EXPECT_TRUE(arama_bos("deneyin başka", ipucu));
    // The hint as shown in English is ignored too.
    EXPECT_TRUE(arama_bos(arama_metni("Try searching: micro-joint"), "Try searching: micro-joint"));
    EXPECT_FALSE(arama_bos("dene", ipucu));
}

TEST(KomutAnahtari, FirstKeyThatContainsTheText) {
    std::vector<velmorak::nest::NestPenceresi::KomutKaydi> k;
    for (const char* a : {"otomatik yuva", "rapor", "pdf teklif", "yerleşimli pdf teklif", "excel rapor"})
        k.push_back({a, [] {}, {}});
    EXPECT_EQ(komut_bul(k, "teklif"), 2u);
    EXPECT_EQ(komut_bul(k, "rapor"), 1u);
    EXPECT_EQ(komut_bul(k, "otomatik"), 0u);
    EXPECT_EQ(komut_bul(k, "yerleşimli"), 3u);
    EXPECT_FALSE(komut_bul(k, "yok böyle"));
    EXPECT_FALSE(komut_bul(k, ""));
    // English shown forms match at their record's place, before a later key
    k[1].gosterilen = {"report"};
    k[4].gosterilen = {"excel report"};
    EXPECT_EQ(komut_bul(k, "report"), 1u);
    EXPECT_EQ(komut_bul(k, "excel"), 4u);
    EXPECT_EQ(komut_bul(k, "rapor"), 1u);
}

TEST(SeritSekmeleri, EveryGroupButTheViewInExactlyOneTab) {
    std::map<std::string, int> sayi;
    for (const auto& s : SERIT_SEKMELERI())
        for (const auto& g : s.gruplar) ++sayi[g];
    EXPECT_EQ(sayi["Görüntü"], 3);
    for (const char* g : {"Teknik parametre", "Yuva", "Sıralama", "Kesim yolu", "Araçlar", "Yardım", "Ayarlar"})
        EXPECT_EQ(sayi[g], 1) << g;
    EXPECT_EQ(KOMUT_TAKMA_ADLARI().size(), 15u);
}
