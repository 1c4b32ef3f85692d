/*
 * Reads a nesting job's archive and turns its XML members into one FiyatVerisi for pricing. The
 * technical and results members are required and the plates member is optional; all are unpacked
 * first and parsed afterwards. Attributes pass through small helpers that keep an absent value
 * apart from a refused one, so impossible figures end the reading with an exception. Plate rows
 * and result rows are gathered first, and the totals, the average and the flags are then derived
 * from them.
 */
#include "import/nrp2_oku.h"

#include <cerrno>
#include <limits>

#include <pugixml.hpp>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/zip.h"

namespace velmorak {

namespace {

constexpr std::string_view TEKNIK_UYESI = "Technical/content.xml";
constexpr std::string_view SONUC_UYESI = "Nest2D/Results/content.xml";
// Optional, unlike the two members above: without it the plate list stays empty and no plate size
// or count is set.
constexpr std::string_view PLAKA_UYESI = "Nest2D/Plates/content.xml";

// TODO(core): a checked whole-number parser beside sayi_oku. Base 10, an
// optional sign, blanks around; "3.0" and "1,5" are no whole numbers.
long long tam_oku(std::string_view metin, const char* ne) {
    const std::string_view s = ascii_kirp(metin);
    std::size_t i = 0;
    const bool eksi = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    const auto hata = [&] {
        return DegerHatasi(std::string("Dosyadaki ") + ne + " bir tam sayı değil: '" + std::string(metin) + "'");
    };
    // Refuses empty or blank text and a lone sign, which would otherwise pass the loop as 0.
    if (i == s.size()) throw hata();
    // Gathered as a negative number so that the smallest value fits too.
    long long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') throw hata();
        // Each step is v * 10 minus the digit, so "12" goes 0, -1, -12 and is negated on return.
        // Overflow in either operation is reported as not a whole number.
        if (__builtin_mul_overflow(v, 10LL, &v) || __builtin_sub_overflow(v, static_cast<long long>(s[i] - '0'), &v))
            throw hata();
    }
    // The smallest value has no positive counterpart, so without a minus sign it must be refused
    // before the negation below overflows.
    if (!eksi && v == std::numeric_limits<long long>::min()) throw hata();
    return eksi ? v : -v;
}

// Keeps an absent attribute (nothing) apart from an empty one (an empty view). The view points
// into the parsed document and must not outlive it.
std::optional<std::string_view> oz(const pugi::xml_node& el, const char* ad) {
    const pugi::xml_attribute a = el.attribute(ad);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

// Largest count of pierces, parts or plates a file may give, and the
// largest cut length (mm) and time (s): more is no result of a real job.
constexpr long long AZAMI_ADET = 1'000'000'000;
constexpr double AZAMI_UZUNLUK_MM = 1e12;
constexpr double AZAMI_SURE_SN = 1e10;

DegerHatasi olanaksiz(const char* ad, std::string_view metin, const std::string& kural) {
    return DegerHatasi(t_doldur("Dosyadaki {0} değeri olanaksız: '{1}' ({2}).", {ad, metin, kural}));
}

// A plate's use is a share of the plate.
constexpr double AZAMI_KULLANIM_YUZDE = 100.0;

// A decimal attribute by the decimal-comma rule; a written infinity or
// not-a-number, a negative value or one above azami is refused. With
// sayi_sart a text that is no number at all ("abc") is refused as well: a
// result's figures price the job, and no figure is not a figure of 0. An
// empty text is no value either way.
std::optional<double> ondalik(const pugi::xml_node& el, const char* ad,
                              double azami = std::numeric_limits<double>::max(), bool sayi_sart = false) {
    const auto metin = oz(el, ad);
    const std::optional<double> v = _virgulu_noktaya_cevir(metin);
    if (!v) {
        // The first parse gave no value; this second one also admits infinity and not-a-number,
        // which tells those apart from text that is no number and selects the message.
        const auto serbest = metin ? sayi_oku_opt(*metin, {.ondalik_virgul = true, .nan_inf_izin = true})
                                   : std::nullopt;
        if (serbest) throw olanaksiz(ad, *metin, t("sonlu bir sayı olmalı"));
        if (sayi_sart && metin && !ascii_kirp(*metin).empty()) throw olanaksiz(ad, *metin, t("bir sayı olmalı"));
        return v;
    }
    // With the default limit no finite value is too large, so only the "negative" message can
    // apply. With a limit of 100, 100 passes and 100.5 is refused with the range.
    if (*v < 0 || *v > azami)
        throw olanaksiz(ad, *metin, azami < std::numeric_limits<double>::max()
                                        ? t_doldur("0 ile {0} arasında olmalı", {g_bicimi(azami)})
                                        : t("eksi olamaz"));
    return v;
}

// Only an absent attribute gives nothing; a present but empty or malformed one throws from
// tam_oku.
std::optional<long long> tam(const pugi::xml_node& el, const char* ad) {
    const auto v = oz(el, ad);
    if (!v) return std::nullopt;
    return tam_oku(*v, ad);
}

// A whole count: 0 up to AZAMI_ADET.
std::optional<long long> adet(const pugi::xml_node& el, const char* ad) {
    const std::optional<long long> v = tam(el, ad);
    if (v && (*v < 0 || *v > AZAMI_ADET))
        throw olanaksiz(ad, *oz(el, ad),
                        t_doldur("0 ile {0} arasında bir tam sayı olmalı", {std::to_string(AZAMI_ADET)}));
    return v;
}

// Signed overflow is undefined behaviour, so a sum that does not fit raises DegerHatasi instead.
long long topla(long long a, long long b) {
    long long t;
    if (__builtin_add_overflow(a, b, &t)) throw DegerHatasi("Dosyadaki sayıların toplamı çok büyük.");
    return t;
}

// Compares exact upper-case codes, so the caller must trim and upper-case first. An unlisted gas
// keeps its own name in lower case.
std::string gaz_adi(const std::string& ham) {
    if (ham == "N2") return "azot";
    if (ham == "O2") return "oksijen";
    if (ham == "AIR" || ham == "COMPRESSED_AIR") return "hava";
    if (ham.empty()) return "bilinmiyor";
    return kucuk_harf(ham);
}

}  // namespace

std::optional<double> _virgulu_noktaya_cevir(const std::optional<std::string_view>& deger) {
    if (!deger) return std::nullopt;
    return sayi_oku_opt(*deger, {.ondalik_virgul = true});
}

std::optional<FiyatVerisi> nrp2_oku(const std::string& dosya_yolu) {
    FiyatVerisi v;
    v.dosya_uzantisi = uzanti_kucuk(dosya_yolu);

    std::string teknik, sonuclar;
    std::optional<std::string> plakalar;
    // The archive lives only inside this block; the texts are copied out so that parsing needs no
    // open file.
    try {
        const ZipArsiv z(dosya_yolu);
        teknik = z.oku(TEKNIK_UYESI, PAKET_XML_AZAMI);
        sonuclar = z.oku(SONUC_UYESI, PAKET_XML_AZAMI);
        if (z.var(PLAKA_UYESI)) plakalar = z.oku(PLAKA_UYESI, PAKET_XML_AZAMI);
    } catch (const DosyaHatasi& h) {
        // Only a file that does not exist counts as no result; other file errors, such as denied
        // access, reach the caller.
        if (h.hata_no() == ENOENT) return std::nullopt;
        throw;
    } catch (const ZipBozukHatasi&) {
        return std::nullopt;
    } catch (const ZipUyeYokHatasi&) {
        return std::nullopt;
    }

    pugi::xml_document tb;
    xml_oku(tb, teknik, std::string(TEKNIK_UYESI));
    const pugi::xml_node kok = tb.document_element();
    v.malzeme_adi = kok.attribute("MaterialName").value();
    v.kalinlik_mm = ondalik(kok, "Thickness");
    v.gaz_tipi_ham = buyuk_harf(ascii_kirp(kok.attribute("GasType").value()));
    // Searches the whole tree below the root, depth first, and takes the first match. Without one,
    // ayarlar is left untouched.
    const pugi::xml_node rapor =
        kok.find_node([](const pugi::xml_node& n) { return std::string_view(n.name()) == "NestReport"; });
    if (rapor) {
        // The values are passed by position, so their order here must match FiyatAyarlari.
        v.ayarlar = FiyatAyarlari{ondalik(rapor, "Density"),      ondalik(rapor, "PricePerKg"),
                                  ondalik(rapor, "PiercePrice"),  ondalik(rapor, "CutPrice"),
                                  ondalik(rapor, "PricePerHour"), ondalik(rapor, "MarkPrice"),
                                  ondalik(rapor, "BendingPrice"), ondalik(rapor, "WastePrice")};
    }

    // A zero-byte plates member counts as none.
    if (plakalar && !plakalar->empty()) {
        pugi::xml_document pb;
        xml_oku(pb, *plakalar, std::string(PLAKA_UYESI));
        for (pugi::xml_node p : pb.document_element().children("NestPlate")) {
            PlakaTuru t;
            // The null default tells a missing name from an empty one; only a missing one leaves
            // ad untouched.
            if (const char* ad = p.attribute("Name").as_string(nullptr)) t.ad = ad;
            if (const pugi::xml_node e = p.child("ExtMax")) {
                t.genislik_mm = ondalik(e, "X");
                t.yukseklik_mm = ondalik(e, "Y");
            }
            // AmountUsed takes precedence, and Amount is consulted only when it is absent.
            if (p.attribute("AmountUsed")) {
                t.adet = adet(p, "AmountUsed");
            } else if (p.attribute("Amount")) {
                // Read with tam rather than adet, so that a count at or above the threshold leaves
                // the plate's count unset instead of being refused as too large.
                const long long a = *tam(p, "Amount");
                // The qualified name is needed because the local plate t hides the translation
                // function.
                if (a < 0) throw olanaksiz("Amount", *oz(p, "Amount"), velmorak::t("eksi olamaz"));
                if (a < _ANLAMSIZ_ADET_ESIGI) t.adet = a;
            }
            v.plaka_turleri.push_back(std::move(t));
        }
    }
    if (!v.plaka_turleri.empty()) {
        v.plaka_genislik_mm = v.plaka_turleri.front().genislik_mm;
        v.plaka_yukseklik_mm = v.plaka_turleri.front().yukseklik_mm;
        long long toplam = 0;
        // One plate type without a count makes the total unknown: counts 3 and 2 give 5, but 3 and
        // an unset one leave plaka_adedi empty.
        bool hepsi = true;
        for (const PlakaTuru& t : v.plaka_turleri) {
            if (!t.adet) hepsi = false;
            else toplam = topla(toplam, *t.adet);
        }
        if (hepsi) v.plaka_adedi = toplam;
    }

    pugi::xml_document sb;
    xml_oku(sb, sonuclar, std::string(SONUC_UYESI));
    for (pugi::xml_node r : sb.document_element().children("NestResult")) {
        SonucSatiri s;
        s.index = tam(r, "Index").value_or(0);
        s.parca_sayisi = adet(r, "PartCount").value_or(0);
        s.kullanim_orani = ondalik(r, "Utilization", AZAMI_KULLANIM_YUZDE, true);
        if (const pugi::xml_node st = r.child("Statistics")) {
            s.kesim_uzunlugu_mm = ondalik(st, "LengthOfCurve", AZAMI_UZUNLUK_MM, true);
            s.delme_sayisi = adet(st, "PierceCount").value_or(0);
            s.toplam_sure_sn = ondalik(st, "TotalTime", AZAMI_SURE_SN, true);
        }
        v.sonuclar.push_back(std::move(s));
    }

    double kullanim = 0.0;
    for (const SonucSatiri& s : v.sonuclar) {
        v.toplam_kesim_uzunlugu_mm += s.kesim_uzunlugu_mm.value_or(0.0);
        v.toplam_delme = topla(v.toplam_delme, s.delme_sayisi);
        v.toplam_sure_sn += s.toplam_sure_sn.value_or(0.0);
        kullanim += s.kullanim_orani.value_or(0.0);
    }
    v.sonuc_sayisi = static_cast<long long>(v.sonuclar.size());
    // Rows of 80 and 60 give 70; the empty case is handled apart because 0.0 / 0 would give
    // not-a-number.
    v.ortalama_kullanim_yuzde = v.sonuclar.empty() ? 0.0 : kullanim / static_cast<double>(v.sonuclar.size());
    v.fiyat_hesaplanabilir = v.toplam_sure_sn > 0.0;
    // Set when result rows exist but no exact plate total could be formed above.
    v.plaka_adedi_yaklasik = !v.plaka_adedi && !v.sonuclar.empty();
    v.gaz_tipi = gaz_adi(v.gaz_tipi_ham);
    return v;
}

}  // namespace velmorak
