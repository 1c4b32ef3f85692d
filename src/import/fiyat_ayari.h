// The price settings that hold a number, as their fields in the settings
// window show them: each key's label and the units it shows after the
// number. The settings window reads what is typed there, and pricing what
// is stored, with the one reading of a typed number and these units.
#pragma once

#include <string_view>
#include <vector>

#include "core/yazilan_sayi.h"

namespace velmorak {

// A key as stored ("gaz_oksijen" for the oxygen rate in "gaz_ucretleri"),
// its field's label and its units in either language (a rate's currency
// alone too: "45 €").
struct FiyatAyariAlani {
    const char* anahtar;
    const char* etiket;
    std::vector<std::string_view> birimler;
};

inline const std::vector<FiyatAyariAlani>& fiyat_ayari_alanlari() {
    static const std::vector<FiyatAyariAlani> alanlar = {
        {"yogunluk", "Yoğunluk (kg/m³)", {"kg/m³"}},
        {"kg_fiyati", "Kg Fiyatı (₺)", {"₺", "₺/kg"}},
        {"kesim_fiyati", "Kesim Fiyatı (€/m)", {"€", "€/m"}},
        {"delme_fiyati", "Delme Fiyatı (€/adet)", {"€", "€/adet", "€/pc"}},
        {"gaz_oksijen", "Oksijen (€/saat)", {"€", "€/saat", "€/h"}},
        {"gaz_azot", "Azot (€/saat)", {"€", "€/saat", "€/h"}},
        {"gaz_hava", "Hava (€/saat)", {"€", "€/saat", "€/h"}},
        {"kar_marji", "Malzeme Kâr Marjı (%)", {"%"}},
        {"iscilik_kar_marji", "İşçilik Kâr Marjı (%)", {"%"}},
        {"kdv", "KDV (%)", {"%"}},
        {"fire_yuzde", "Fire payı (%)", {"%"}},
    };
    return alanlar;
}

// The field of a key; none for a key that is no number field.
inline const FiyatAyariAlani* fiyat_ayari_alani(std::string_view anahtar) {
    for (const FiyatAyariAlani& a : fiyat_ayari_alanlari())
        if (anahtar == a.anahtar) return &a;
    return nullptr;
}

// A price setting's text read with its field's units.
inline SayiOkumasi fiyat_ayari_oku(std::string_view anahtar, std::string_view metin) {
    const FiyatAyariAlani* a = fiyat_ayari_alani(anahtar);
    return a ? yazilan_sayi_oku(metin, a->birimler) : yazilan_sayi_oku(metin, {});
}

}  // namespace velmorak
