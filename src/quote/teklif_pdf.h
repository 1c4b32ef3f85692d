// The letterhead quote as an A4 PDF: letterhead, title block, material
// facts, material needs, job summary, part list, the material price in TL
// and the labour price in EUR with both totals, layout plans (four to a
// page, or the one chosen plan) and the closing note. Texts pass through
// t() and every user value is escaped before it reaches the markup.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/fiyat_verisi.h"
#include "quote/bicim.h"
#include "quote/fiyat_hesapla.h"
#include "quote/yerlesim_plani.h"

namespace velmorak {

struct FirmaBilgisi {
    std::string ad, adres, telefon, eposta;
};

struct ParcaSatiri {
    std::string ad;
    std::string olcu;  // already formatted by the caller
    long long adet = 0;
    double kesim_m = 0.0;  // per piece
    double delme = 0.0;    // per piece (the plans' pierces over the copies: may be a fraction)
};

struct TeklifSecenekleri {
    std::optional<std::string> yerlesim_png_yolu;
    std::optional<PlanSatiri> yerlesim_bilgi;
    // (picture path, entry); no value for the entry prints an empty caption.
    std::optional<std::vector<std::pair<std::string, std::optional<PlanSatiri>>>> yerlesim_listesi;
    std::optional<std::vector<ParcaSatiri>> parca_listesi;
    std::optional<std::string> alt_not;
    bool sure_tahmini = false;
    // Percent sign after the number; no value: the chosen language.
    std::optional<bool> ingilizce;
};

// The PDF bytes of the quote. Throws on a picture that exists but cannot be
// read, or when the faces are missing.
std::string teklif_pdf_baytlari(const FirmaBilgisi& firma, const std::string& dosya_adi, const FiyatVerisi& veri,
                                const FiyatSonucu& sonuc, const Oranlar& oranlar,
                                const TeklifSecenekleri& secenek = {});

// Writes the quote to cikti_yolu through a temporary file renamed over it,
// so a failure leaves an older file whole; returns cikti_yolu.
std::string teklif_pdf_olustur(const std::string& cikti_yolu, const FirmaBilgisi& firma, const std::string& dosya_adi,
                               const FiyatVerisi& veri, const FiyatSonucu& sonuc, const Oranlar& oranlar,
                               const TeklifSecenekleri& secenek = {});

// The material name as the quote and the price page print it: a value of
// the list of the field it came from in the language shown, any other as
// written. The price tool's field offers only its default name; a name of
// the file or the job is judged by the material list and that default.
std::string gosterilen_malzeme_adi(const FiyatVerisi& veri);

// The percentage text: "%78.4", in English "78.4%".
std::string _yuzde(double x, bool ingilizce);

}  // namespace velmorak
