// The price tool's texts and readings (see fiyat_metinleri.h).
#include "quote/fiyat_metinleri.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "quote/bicim.h"
#include "ui/dil.h"

namespace velmorak {

// Reads stored setting texts into the numbers the price formula takes, and turns a price record
// into the texts shown for it. Rates are read one text at a time through fiyat_ayari_degeri, which
// collects the labels of unreadable settings in a list the caller owns. okunamayan_fiyat_satiri
// makes one warning line of that list, so it has to run after the readings. Beyond that list the
// functions share no state here and can be called in any order.
double _sayi_oku(std::string_view metin, double varsayilan) {
    return yazilan_sayi_oku(metin, {}).deger.value_or(varsayilan);
}

double fiyat_ayari_degeri(std::string_view anahtar, std::string_view metin, std::vector<std::string>* okunamayan) {
    const SayiOkumasi o = fiyat_ayari_oku(anahtar, metin);
    // No density, price, rate, margin or tax is below 0 (the settings refuse
    // one at the save); one stored so by an older version is priced as one
    // that holds no number. The scrap allowance takes a negative.
    if (o.deger && (*o.deger >= 0 || anahtar == "fire_yuzde")) return *o.deger;
    // An empty text gives 0 silently, while a text such as "-5" for "kg_fiyati" also gives 0 but
    // is reported. A null list means the caller does not want the report.
    if (okunamayan && !ascii_kirp(metin).empty()) {
        const FiyatAyariAlani* a = fiyat_ayari_alani(anahtar);
        const std::string ad = a ? a->etiket : std::string(anahtar);
        // One list can pass through several readings, so a label already in it is not added again.
        // A key without a field entry is reported under the key itself.
        if (std::find(okunamayan->begin(), okunamayan->end(), ad) == okunamayan->end()) okunamayan->push_back(ad);
    }
    return 0.0;
}

std::string okunamayan_fiyat_satiri(const std::vector<std::string>& okunamayan) {
    if (okunamayan.empty()) return {};
    std::string adlar;
    for (const std::string& a : okunamayan) adlar += (adlar.empty() ? "" : ", ") + t(a);
    return t_doldur("Okunamayan fiyat ayarı (0 sayıldı): {0}", {adlar});
}

std::string gaz_kelimesi(const FiyatVerisi& veri) {
    const std::string g = kucuk_harf(ascii_kirp(veri.gaz_tipi));
    return g.empty() ? "bilinmiyor" : g;
}

Oranlar _oranlari_oku(const FiyatVerisi& veri, const OranMetinleri& m, std::vector<std::string>* okunamayan) {
    Oranlar o;
    o.yogunluk = fiyat_ayari_degeri("yogunluk", m.yogunluk, okunamayan);
    o.kg_fiyati = fiyat_ayari_degeri("kg_fiyati", m.kg_fiyati, okunamayan);
    o.kesim_fiyati = fiyat_ayari_degeri("kesim_fiyati", m.kesim_fiyati, okunamayan);
    o.delme_fiyati = fiyat_ayari_degeri("delme_fiyati", m.delme_fiyati, okunamayan);
    const std::string gaz = gaz_kelimesi(veri);
    const auto it = m.gaz_ucretleri.find(gaz);
    // The gas word picks the entry and, with its prefix, names the setting: "azot" is read as
    // "gaz_azot". A gas without an entry is priced at 0 and does not join okunamayan.
    o.saat_fiyati = it == m.gaz_ucretleri.end() ? 0.0 : fiyat_ayari_degeri("gaz_" + gaz, it->second, okunamayan);
    return o;
}

std::string _plaka_adedi_metni(const FiyatVerisi& veri) {
    if (veri.plaka_adedi) return std::to_string(*veri.plaka_adedi) + " adet";
    if (veri.plaka_adedi_yaklasik) return "Bilinmiyor (~" + std::to_string(veri.sonuc_sayisi) + " desen üretilmiş)";
    return "—";
}

std::string _ebat_metni(const FiyatVerisi& veri) {
    std::vector<std::string> ebatlar;
    auto ekle = [&](const std::optional<double>& g, const std::optional<double>& h) {
        // Both sides have to be present and non-zero; a half-known size would print a misleading
        // text.
        if (!g || !h || *g == 0.0 || *h == 0.0) return;
        // Duplicates are found by the printed text, so two sheets whose sizes print alike are
        // listed and counted once.
        const std::string m = sabit(*g, 0) + " × " + sabit(*h, 0);
        if (std::find(ebatlar.begin(), ebatlar.end(), m) == ebatlar.end()) ebatlar.push_back(m);
    };
    for (const PlakaTuru& t : veri.plaka_turleri) ekle(t.genislik_mm, t.yukseklik_mm);
    // The record's single sheet size is a fallback, used only when no sheet type gave a full size.
    if (ebatlar.empty()) ekle(veri.plaka_genislik_mm, veri.plaka_yukseklik_mm);
    if (ebatlar.empty()) return "—";
    if (ebatlar.size() == 1) return ebatlar[0] + " mm";
    std::string s = std::to_string(ebatlar.size()) + " farklı ebat: ";
    for (std::size_t i = 0; i < ebatlar.size(); ++i) s += (i ? ", " : "") + ebatlar[i];
    return s + " mm";
}

std::string para_metni(std::string_view sembol, double tutar) { return std::string(sembol) + gruplu(tutar, 2); }

std::string kalinlik_metni(const std::optional<double>& k) { return (k ? kisa_sayi(*k) : std::string("—")) + " mm"; }

std::string kesim_suresi_metni(double t) {
    // Written as !(t > 0) so that NaN is caught along with zero and negatives; infinity is caught
    // by the second test.
    if (!(t > 0) || !std::isfinite(t)) t = 0;
    // Seconds are dropped, not rounded: 3725 s gives floor(1.03) = 1 hour, then 125 s left over,
    // floor(2.08) = 2 minutes.
    const double saat = std::floor(t / 3600.0), dakika = std::floor(std::fmod(t, 3600.0) / 60.0);
    return sabit(saat, 0) + " saat " + sabit(dakika, 0) + " dakika";
}

std::string gaz_satiri(const std::string& gaz, const std::optional<std::string>& ucret) {
    if (!ucret) return "⚠ Gaz algılanamadı";
    // the gas by its shown name ("OXYGEN" with English chosen)
    return t_doldur("⛽ {0} → {1}€/saat", {ascii_buyuk(t(bas_harf_buyuk(gaz))), *ucret});
}

std::string onerilen_teklif_adi(const std::string& dosya_yolu, bool tum) {
    std::string ad = taban_ad(dosya_yolu);
    const std::size_t nokta = ad.rfind('.');
    // Only the last extension goes, so "a.b.nrp2" becomes "a.b". A dot in first place is kept, or
    // ".nrp2" would leave an empty name.
    if (nokta != std::string::npos && nokta > 0) ad.erase(nokta);
    return ad + teklif_eki(tum);
}

std::string teklif_eki(bool tum) {
    // the suggested name reads in the language shown
    return tum ? dil::yaz("_yerlesimli_teklif.pdf", "_quote_with_layout.pdf") : dil::yaz("_teklif.pdf", "_quote.pdf");
}

bool _yerlesim_plani_butonu_gerekli_mi(const FiyatVerisi& veri) { return veri.sonuc_sayisi > 0; }

}  // namespace velmorak
