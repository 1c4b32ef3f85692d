// The texts and readings of the price tool that need no window: tolerant
// number reading of the price entries, the rates record from the entries,
// the plate count and plate size texts, money, thickness, cutting time and
// the gas line, and the suggested name of a quote.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/yazilan_sayi.h"
#include "import/fiyat_ayari.h"

#include "import/fiyat_verisi.h"
#include "quote/fiyat_hesapla.h"

namespace velmorak {

// A number text read by the one reading of a typed number (no unit);
// anything that holds no number ("1 5", two points, "nan", "inf", empty)
// gives the default.
double _sayi_oku(std::string_view metin, double varsayilan = 0.0);

// The value priced for a stored text: its number; 0 for an empty text, and
// for one that holds no number or a number below 0 (but for the scrap
// allowance), whose field's label then joins `okunamayan` (once), so that
// what prices it can say so.
double fiyat_ayari_degeri(std::string_view anahtar, std::string_view metin, std::vector<std::string>* okunamayan);
// The line that names the settings `okunamayan` holds: "Okunamayan fiyat
// ayarı (0 sayıldı): …", in the language shown; "" for none.
std::string okunamayan_fiyat_satiri(const std::vector<std::string>& okunamayan);

// The record's gas word: trimmed, lower case, "bilinmiyor" when empty.
std::string gaz_kelimesi(const FiyatVerisi& veri);

// The texts of the rate entries at the moment of pricing.
struct OranMetinleri {
    std::string yogunluk, kg_fiyati, kesim_fiyati, delme_fiyati;
    std::map<std::string, std::string> gaz_ucretleri;  // "oksijen", "azot", "hava"
};
// okunamayan: where given, the labels of the rates whose text holds no
// number (priced as 0).
Oranlar _oranlari_oku(const FiyatVerisi& veri, const OranMetinleri& m, std::vector<std::string>* okunamayan = nullptr);

std::string _plaka_adedi_metni(const FiyatVerisi& veri);
std::string _ebat_metni(const FiyatVerisi& veri);

std::string para_metni(std::string_view sembol, double tutar);  // "₺12,345.60"
std::string kalinlik_metni(const std::optional<double>& kalinlik_mm);  // "2.0 mm", "— mm"
std::string kesim_suresi_metni(double saniye);  // "1 saat 2 dakika"
// "⛽ OKSIJEN → 45.0€/saat" with the entry's text as typed, or "⚠ Gaz algılanamadı"
// when the gas has no rate entry.
std::string gaz_satiri(const std::string& gaz, const std::optional<std::string>& ucret_metni);

// "is_12.nrp2" -> "is_12_teklif.pdf" or "is_12_yerlesimli_teklif.pdf".
std::string onerilen_teklif_adi(const std::string& dosya_yolu, bool tum_yerlesimler);
// What a quote's name ends in, in the language shown: "_teklif.pdf" or
// "_yerlesimli_teklif.pdf" ("_quote.pdf", "_quote_with_layout.pdf").
std::string teklif_eki(bool tum_yerlesimler);

// Whether the record holds nesting results (the plan buttons).
bool _yerlesim_plani_butonu_gerekli_mi(const FiyatVerisi& veri);

}  // namespace velmorak
