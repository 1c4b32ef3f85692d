// The quote document (see teklif_pdf.h), built as a story for pdf_dizgi.
#include "quote/teklif_pdf.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/text.h"
#include "quote/fiyat_metinleri.h"
#include "quote/pdf_dizgi.h"
#include "ui/dil.h"
#include "ui/marka.h"

namespace velmorak {

using namespace pdf;

// Builds a price quote as a list of layout elements, turns the list into PDF bytes and, on
// request, writes them to a path. hikaye_kur adds the sections in reading order, taking the
// amounts from an already finished calculation and only formatting them. Two pairs of helpers
// carry the language rule: P and T translate the program's own texts, while _P leaves the user's
// words as written; both kinds of paragraph are escaped because the layout reads markup. Material
// is priced in lira and labour in euro, and the two are never added together.
std::string _yuzde(double x, bool ingilizce) {
    const std::string n = sabit(x, 1);
    return ingilizce ? n + "%" : "%" + n;
}

namespace {

// The sign goes in front and two decimals are fixed. This formatter and the euro one below are
// kept apart so that the currency is chosen where the amount is printed, not carried as a
// parameter.
std::string tl(double x) { return "₺" + gruplu(x, 2); }
std::string eur(double x) { return "€" + gruplu(x, 2); }

// The fonts, sizes and colours of the whole quote in one place. The values are given by position,
// so their order must follow the fields of Stil.
struct Stiller {
    Stil normal, baslik, altbaslik, soluk, teklif_baslik;
    Stiller() {
        normal = {"DejaVu", 9, 13, {}, 0, 0};
        baslik = {"DejaVu-Bold", 20, 24, Renk::metinden("#1565C0"), 0, 0};
        altbaslik = {"DejaVu-Bold", 12, 16, {}, 10, 6};
        soluk = {"DejaVu", 8.5, 12, Renk::metinden("#667085"), 0, 0};
        teklif_baslik = {"DejaVu-Bold", 14, 18, {}, 0, 0};
    }
};

// The translating paragraph of a text of ours: translated, then escaped.
// The user's words (names, addresses, a typed note) never pass here: they
// go into _P, or into a text of ours as arguments of t_doldur.
OgeP P(const std::string& metin, const Stil& stil) { return paragraf(kacis(t(metin)), stil); }
// The plain paragraph: escaped, not translated.
OgeP _P(const std::string& metin, const Stil& stil) { return paragraf(kacis(metin), stil); }

// The translating table: every plain text cell through t(), so the user's
// words go in as paragraphs of _P.
OgeP T(std::vector<std::vector<Hucre>> satirlar, std::vector<double> genislik_mm, std::vector<Komut> komutlar,
       int tekrar = 0) {
    // Only cells that hold a plain string are translated. Cells holding paragraphs, lists of
    // elements or images pass through unchanged, which is why a part's name must come in as a _P
    // paragraph.
    for (auto& s : satirlar)
        for (auto& h : s)
            if (auto* m = std::get_if<std::string>(&h)) *m = t(*m);
    // Callers give the column widths in millimetres; they are converted once here and must not
    // arrive already multiplied by MM.
    for (double& g : genislik_mm) g *= MM;
    return tablo(std::move(satirlar), std::move(genislik_mm), std::move(komutlar), tekrar);
}

// The cell range is column, row, column, row, and negative numbers count from the end, so 0, 0,
// -1, -1 covers the table. A padding or font size goes in sayi after an empty metin; a background
// colour goes in metin, but a line's colour goes in renk after its thickness.
Komut K(std::string ad, int c0, int r0, int c1, int r1, std::string metin = "", double sayi = 0, std::string renk = "") {
    return {std::move(ad), c0, r0, c1, r1, std::move(metin), sayi, std::move(renk)};
}

std::string bugun() {
    const std::time_t simdi = std::time(nullptr);
    std::tm yerel{};
    // The date is that of the computer's own time zone. localtime_r fills a local structure, so no
    // buffer is shared with other threads.
    localtime_r(&simdi, &yerel);
    char b[32];
    std::strftime(b, sizeof b, "%d.%m.%Y", &yerel);
    return b;
}

bool var_mi(const std::string& yol) {
    // The error code overload keeps exists from throwing, so a path that cannot be examined counts
    // as absent and the quote goes on without that picture.
    std::error_code ec;
    return !yol.empty() && std::filesystem::exists(yol, ec);
}

// Returns the elements from letterhead to closing note. Optional sections add nothing when their
// data is absent, and spacers are pushed together with the section they follow, so leaving a
// section out leaves no gap.
std::vector<OgeP> hikaye_kur(const FirmaBilgisi& firma, const std::string& dosya_adi, const FiyatVerisi& veri,
                             const FiyatSonucu& sonuc, const Oranlar& oranlar, const TeklifSecenekleri& s) {
    const Stiller st;
    // A language set in the options wins over the program's. In this function it decides only on
    // which side of the number _yuzde puts the percent sign.
    const bool ing = s.ingilizce.value_or(dil::ingilizce());
    std::vector<OgeP> h;

    // Letterhead.
    std::vector<OgeP> antet = {firma.ad.empty() ? P("Firma Adı", st.baslik) : _P(firma.ad, st.baslik)};
    std::string adres;
    // Empty fields are skipped and the separator is added only between filled ones, so a firm with
    // just a phone number gets no stray dots. With all three empty no line is added at all.
    for (const std::string* p : {&firma.adres, &firma.telefon, &firma.eposta}) {
        if (p->empty()) continue;
        if (!adres.empty()) adres += " · ";
        adres += *p;
    }
    if (!adres.empty()) antet.push_back(_P(adres, st.soluk));
    // The cell starts as empty text, so the letterhead table keeps its two columns when the
    // picture is absent or fails to load.
    Hucre logo = std::string();
    try {
        const auto yol = ui::marka_yolu("daxtero_logo.png");
        // The height follows from the picture's proportions: 48 mm wide gives 48 times 373 / 769,
        // about 23.3 mm. A logo of other proportions needs both numbers changed.
        if (std::filesystem::exists(yol)) logo = resim(yol.string(), 48 * MM, 48.0 * 373.0 / 769.0 * MM);
    } catch (...) {
        // The quote goes on without the logo.
    }
    // The columns add up to 170 mm. Side padding is zero so that the firm's name starts at the
    // table's very edge.
    h.push_back(T({{antet, logo}}, {118, 52},
                  {K("VALIGN", 0, 0, -1, -1, "MIDDLE"), K("ALIGN", 1, 0, 1, 0, "RIGHT"),
                   K("LEFTPADDING", 0, 0, -1, -1, "", 0), K("RIGHTPADDING", 0, 0, -1, -1, "", 0)}));
    h.push_back(bosluk(1, 14));

    // Title block.
    h.push_back(P("FİYAT TEKLİFİ", st.teklif_baslik));
    // The sentence is translated with its place filled in by t_doldur, so the finished text goes
    // through _P; P would look it up for translation a second time.
    h.push_back(_P(t_doldur("Tarih: {0}", {bugun()}), st.normal));
    h.push_back(_P(t_doldur("Referans: {0}", {dosya_adi}), st.normal));
    h.push_back(bosluk(1, 14));

    // Shared by the two label and value tables. The bold font for column 0 comes after the font
    // for the whole table and has to stay there, as the wider command would otherwise cover it.
    const std::vector<Komut> bilgi_komutlari = {
        K("FONTNAME", 0, 0, -1, -1, "DejaVu"), K("FONTNAME", 0, 0, 0, -1, "DejaVu-Bold"),
        K("FONTSIZE", 0, 0, -1, -1, "", 9), K("BOTTOMPADDING", 0, 0, -1, -1, "", 4),
        K("TOPPADDING", 0, 0, -1, -1, "", 4)};
    // The material and the gas as picked from the program's lists (in the
    // language shown) or as typed in their place (the user's, as written).
    const Hucre cins = veri.malzeme_adi.empty() ? Hucre(std::string("—"))
                                                : Hucre(_P(gosterilen_malzeme_adi(veri), st.normal));
    // The gas name is capitalised before it is looked up in the list. The result is used again in
    // the labour section when cutting is charged by time.
    const std::string gaz = veri.gaz_tipi.empty() ? "—" : secilen(bas_harf_buyuk(veri.gaz_tipi), {GAZ_LISTESI});

    // Material information.
    h.push_back(P("Malzeme Bilgisi", st.altbaslik));
    // The answer on whether material is included comes from the calculation, the same flag that
    // later decides between the material price table and the customer-supplied note.
    h.push_back(T({{std::string("Cins"), cins},
                   {std::string("Kalınlık"), kalinlik_metni(veri.kalinlik_mm)},
                   {std::string("Kesim Gazı"), gaz},
                   {std::string("Malzeme Bu Teklife Dahil mi?"),
                    std::string(sonuc.malzeme.dahil ? "Evet (₺)" : "Hayır (müşteri tedarik edecek)")}},
                  {72, 83}, bilgi_komutlari));
    h.push_back(bosluk(1, 10));

    // Material needs.
    h.push_back(P("Malzeme İhtiyaç Listesi", st.altbaslik));
    std::vector<std::vector<Hucre>> ihtiyac = {
        {std::string("Ebat (mm)"), std::string("Kalınlık"), std::string("Cins"), std::string("Adet")}};
    for (const PlakaTuru& pt : veri.plaka_turleri) {
        // A size is printed only when both sides are known and neither is zero; a half-known plate
        // shows a dash instead of something like "1500 × 0".
        const bool ebat_var = pt.genislik_mm && pt.yukseklik_mm && *pt.genislik_mm != 0 && *pt.yukseklik_mm != 0;
        // Thickness and material are the same in each row because they belong to the job, not to
        // the plate. A missing count is named as unknown, which keeps it apart from a count of 0.
        ihtiyac.push_back({ebat_var ? sabit(*pt.genislik_mm, 0) + " × " + sabit(*pt.yukseklik_mm, 0) : "—",
                           kalinlik_metni(veri.kalinlik_mm), cins, pt.adet ? std::to_string(*pt.adet) : "Bilinmiyor"});
    }
    // Row 0 is the heading, so the bold font and the background stop there and the plain font
    // starts at row 1. The final 1 is passed on as tekrar; calls that leave it out pass 0.
    h.push_back(T(std::move(ihtiyac), {40, 25, 55, 25},
                  {K("FONTNAME", 0, 0, -1, 0, "DejaVu-Bold"), K("FONTNAME", 0, 1, -1, -1, "DejaVu"),
                   K("FONTSIZE", 0, 0, -1, -1, "", 9), K("BACKGROUND", 0, 0, -1, 0, "#F0F2F5"),
                   K("GRID", 0, 0, -1, -1, "", 0.5, "#D0D5DD"), K("BOTTOMPADDING", 0, 0, -1, -1, "", 5),
                   K("TOPPADDING", 0, 0, -1, -1, "", 5), K("ALIGN", 3, 0, 3, -1, "CENTER")},
                  1));
    h.push_back(bosluk(1, 10));

    // Job summary.
    h.push_back(P("İş Özeti", st.altbaslik));
    // Lengths arrive in millimetres and times in seconds and are converted only for display:
    // 12,500 mm is 12.5 m and 5400 s is 1.5 hours. The last label changes when the time is an
    // estimate.
    h.push_back(T({{std::string("Toplam Plaka"), veri.plaka_adedi ? std::to_string(*veri.plaka_adedi) : "Bilinmiyor"},
                   {std::string("Yerleştirme (Nesting) Sonucu"), std::to_string(veri.sonuc_sayisi)},
                   {std::string("Ortalama Malzeme Kullanımı"), _yuzde(veri.ortalama_kullanim_yuzde, ing)},
                   {std::string("Toplam Kesim Uzunluğu"), gruplu(veri.toplam_kesim_uzunlugu_mm / 1000.0, 1) + " m"},
                   {std::string("Toplam Delme Sayısı"), gruplu(static_cast<double>(veri.toplam_delme), 0)},
                   {std::string(s.sure_tahmini ? "Tahmini Kesim Süresi" : "Toplam Kesim Süresi"),
                    gruplu(veri.toplam_sure_sn / 3600.0, 1) + " saat"}},
                  {70, 60}, bilgi_komutlari));
    h.push_back(bosluk(1, 10));

    // Part list.
    if (s.parca_listesi && !s.parca_listesi->empty()) {
        h.push_back(P("Parça Listesi", st.altbaslik));
        std::vector<std::vector<Hucre>> satir = {{std::string("Parça"), std::string("Ölçü (mm)"), std::string("Adet"),
                                                  std::string("Kesim (m/ad.)"), std::string("Delme/ad.")}};
        // Wider than int, so the sum of many large counts does not overflow.
        long long toplam = 0;
        for (const ParcaSatiri& p : *s.parca_listesi) {
            // The part's name is the user's and goes in as a _P paragraph. Piercings per part can
            // be fractional: a whole value such as 3 is printed without decimals, 2.5 with two.
            satir.push_back({_P(p.ad, st.normal), Hucre(std::string(p.olcu)), std::to_string(p.adet),
                             gruplu(p.kesim_m, 2),
                             p.delme == std::floor(p.delme) ? std::to_string(static_cast<long long>(p.delme))
                                                             : gruplu(p.delme, 2)});
            toplam += p.adet;
        }
        // Only the counts are totalled; the lengths and piercings are per part, so a plain column
        // sum would mean nothing. The empty cells keep the row at five columns.
        satir.push_back({std::string("TOPLAM"), std::string(), std::to_string(toplam), std::string(), std::string()});
        // The bold font on row -1 is meant for the total, which therefore has to be the last row
        // pushed.
        h.push_back(T(std::move(satir), {62, 32, 16, 26, 22},
                      {K("FONTNAME", 0, 0, -1, 0, "DejaVu-Bold"), K("FONTNAME", 0, 1, -1, -1, "DejaVu"),
                       K("FONTNAME", 0, -1, -1, -1, "DejaVu-Bold"), K("FONTSIZE", 0, 0, -1, -1, "", 8.5),
                       K("BACKGROUND", 0, 0, -1, 0, "#F0F2F5"), K("GRID", 0, 0, -1, -1, "", 0.5, "#D0D5DD"),
                       K("ALIGN", 1, 0, -1, -1, "CENTER"), K("VALIGN", 0, 0, -1, -1, "MIDDLE"),
                       K("BOTTOMPADDING", 0, 0, -1, -1, "", 4), K("TOPPADDING", 0, 0, -1, -1, "", 4)},
                      1));
        h.push_back(bosluk(1, 10));
    }

    const MalzemeGrubu& m = sonuc.malzeme;
    const IscilikGrubu& i = sonuc.iscilik;
    // Makes a fresh list on each call, so each price table can add its own paddings and lines
    // without changing the other's.
    auto kalem_komutlari = [](const char* zemin) {
        return std::vector<Komut>{K("FONTNAME", 0, 0, -1, 0, "DejaVu-Bold"), K("FONTNAME", 0, 1, -1, -1, "DejaVu"),
                                  K("FONTSIZE", 0, 0, -1, -1, "", 9),        K("BACKGROUND", 0, 0, -1, 0, zemin),
                                  K("ALIGN", 1, 0, 1, -1, "RIGHT"),         K("LINEBELOW", 0, 0, -1, 0, "", 0.5, "#D0D5DD")};
    };
    // The coloured total band under a price table: white bold text on zemin, with dolgu as the
    // space above and below. Its inner paddings apply only to the outer edge of each column.
    auto bant_komutlari = [](double boyut, const char* zemin, double dolgu) {
        return std::vector<Komut>{K("FONTNAME", 0, 0, -1, -1, "DejaVu-Bold"), K("FONTSIZE", 0, 0, -1, -1, "", boyut),
                                  K("BACKGROUND", 0, 0, -1, -1, zemin),      K("TEXTCOLOR", 0, 0, -1, -1, "white"),
                                  K("ALIGN", 1, 0, 1, -1, "RIGHT"),         K("BOTTOMPADDING", 0, 0, -1, -1, "", dolgu),
                                  K("TOPPADDING", 0, 0, -1, -1, "", dolgu), K("LEFTPADDING", 0, 0, 0, -1, "", 8),
                                  K("RIGHTPADDING", 1, 0, 1, -1, "", 8)};
    };

    // Material price in TL.
    if (!m.dahil) {
        h.push_back(P("Malzeme bu teklife dahil değildir — müşteri tarafından tedarik edilecektir.", st.normal));
        h.push_back(bosluk(1, 10));
    } else {
        std::vector<std::vector<Hucre>> satir = {{std::string("Kalem"), std::string("Tutar")}};
        // When the chosen method was not applied in the calculation, the quote names and itemises
        // "tam" instead, so the label, the rows below it and the amounts describe the same
        // calculation.
        const std::string yontem = m.yontem_uygulandi ? m.yontem : "tam";
        satir.push_back({P("Hesap: " + std::string(malzeme_yontemi_etiketi(yontem)), st.normal), std::string()});
        if (yontem == "net") {
            // The net method has no rows per plate: one line gives the net area, the added waste
            // percentage and the resulting weight, with the whole material cost beside it.
            satir.push_back({_P(t("Net parça alanı") + " " + gruplu(m.net_m2, 2) + " m² + " + t("fire") + " %" +
                                    genel(m.fire_yuzde) + " (" + gruplu(m.toplam_kg, 1) + " kg)",
                                st.normal),
                             tl(m.malzeme_maliyeti)});
        } else {
            for (const PlakaDetayi& d : m.plaka_detaylari) {
                // The used area is mentioned only when it is clearly below the full one. The
                // margin of 0.000001 m² hides rounding: 3.2 of 4.5 is shown as partial, 4.4999999
                // of 4.5 is not. A full area of 0 does not count as partial.
                const bool kismi = d.tam_m2 != 0.0 && d.kullanilan_m2 < d.tam_m2 - 0.000001;
                std::string metin = sabit(d.genislik_mm, 0) + " × " + sabit(d.yukseklik_mm, 0) + " mm × " +
                                    std::to_string(d.adet) + " " + t("adet");
                if (kismi)
                    metin += " — " + t("kullanılan") + " " + gruplu(d.kullanilan_m2, 2) + " m² / " +
                             gruplu(d.tam_m2, 2) + " m²";
                metin += " (" + gruplu(d.toplam_kg, 1) + " kg)";
                // The line mixes translated words with numbers and is already complete, so it goes
                // in as a _P paragraph, which T does not translate again.
                satir.push_back({_P(metin, st.normal), tl(d.toplam_maliyet)});
            }
        }
        // Subtotal, margin and tax are printed as the calculation gave them and not added up here,
        // so the quote cannot disagree with the result by a rounding of its own.
        satir.push_back({std::string("Malzeme (Ara Toplam)"), tl(m.ara_toplam)});
        satir.push_back({"Kâr (%" + genel(m.kar_marji_yuzde) + ")", tl(m.kar_tutari)});
        satir.push_back({std::string("KDV"), tl(m.kdv_tutari)});
        auto kk = kalem_komutlari("#FFF7ED");
        kk.push_back(K("BOTTOMPADDING", 0, 0, -1, -1, "", 5));
        kk.push_back(K("TOPPADDING", 0, 0, -1, -1, "", 5));
        // Heading, item table and total band form one group in the story. Both tables use columns
        // of 90 and 50 mm, so the total stands exactly under the amounts.
        h.push_back(bir_arada({P("Fiyat Detayı — Malzeme (₺)", st.altbaslik), T(std::move(satir), {90, 50}, kk),
                               T({{std::string("MALZEME TOPLAM"), tl(m.toplam)}}, {90, 50},
                                 bant_komutlari(12, "#C2410C", 7))}));
        h.push_back(bosluk(1, 12));
    }

    // Labour price in EUR.
    {
        std::vector<std::vector<Hucre>> satir = {{std::string("Kalem"), std::string("Tutar")}};
        // Charging by metre gives two lines, cutting and piercing; any other method gives a single
        // line for the cutting time.
        if (i.yontem == "metre") {
            // The unit prices come from oranlar but the amounts from sonuc, so the caller must
            // pass the rates the result was calculated with, or the line will not multiply out.
            satir.push_back({"Kesim: " + gruplu(veri.toplam_kesim_uzunlugu_mm / 1000.0, 2) + " m × €" +
                                 genel(oranlar.kesim_fiyati) + "/m",
                             eur(i.kesim_maliyeti)});
            satir.push_back({"Delme: " + std::to_string(veri.toplam_delme) + " adet × €" + genel(oranlar.delme_fiyati),
                             eur(i.delme_maliyeti)});
        } else {
            satir.push_back({"Kesim Süresi: " + kesim_suresi_metni(veri.toplam_sure_sn) + " (Gaz: " + gaz + ")",
                             eur(i.sure_maliyeti)});
        }
        satir.push_back({std::string("Ara Toplam"), eur(i.ara_toplam)});
        satir.push_back({"Kâr (%" + genel(i.kar_marji_yuzde) + ")", eur(i.kar_tutari)});
        satir.push_back({std::string("KDV"), eur(i.kdv_tutari)});
        auto kk = kalem_komutlari("#EFF6FF");
        // Row -3 is the subtotal in both cases, since subtotal, margin and tax are the last three
        // rows. By metre the table has six rows and the line falls above row 3; by time it has
        // five and the line falls above row 2.
        kk.push_back(K("LINEABOVE", 0, -3, -1, -3, "", 0.5, "#D0D5DD"));
        kk.push_back(K("BOTTOMPADDING", 0, 0, -1, -1, "", 5));
        kk.push_back(K("TOPPADDING", 0, 0, -1, -1, "", 5));
        h.push_back(bir_arada({P("Fiyat Detayı — İşçilik / Kesim Hizmeti (€)", st.altbaslik),
                               T(std::move(satir), {90, 50}, kk), bosluk(1, 6),
                               T({{std::string("İŞÇİLİK TOPLAM"), eur(i.toplam)}}, {90, 50},
                                 bant_komutlari(13, "#1565C0", 8))}));
        h.push_back(bosluk(1, 12));
    }

    // Price summary.
    h.push_back(bir_arada(
        {P("Fiyat Özeti", st.altbaslik),
         T({{std::string("Malzeme fiyatı"), m.dahil ? tl(m.toplam) : std::string("Müşteri tedarik edecek")},
            {std::string("Kesim fiyatı (işçilik)"), eur(i.toplam)}},
           {90, 50},
           {K("FONTNAME", 0, 0, -1, -1, "DejaVu-Bold"), K("FONTSIZE", 0, 0, -1, -1, "", 11),
            K("TEXTCOLOR", 1, 0, 1, 0, "#C2410C"), K("TEXTCOLOR", 1, 1, 1, 1, "#1565C0"),
            K("ALIGN", 1, 0, 1, -1, "RIGHT"), K("BOX", 0, 0, -1, -1, "", 0.8, "#98A2B3"),
            K("INNERGRID", 0, 0, -1, -1, "", 0.5, "#D0D5DD"), K("BOTTOMPADDING", 0, 0, -1, -1, "", 7),
            K("TOPPADDING", 0, 0, -1, -1, "", 7), K("LEFTPADDING", 0, 0, 0, -1, "", 8),
            K("RIGHTPADDING", 1, 0, 1, -1, "", 8)}),
         P("Malzeme ₺, kesim € olarak ayrı verilmiştir; iki tutar birbirine çevrilmez.", st.soluk)}));

    // Layout plans.
    if (s.yerlesim_listesi && !s.yerlesim_listesi->empty()) {
        // Plans whose picture is absent are dropped before anything is counted, so the total, the
        // page numbers and the plan numbers run without gaps. A plan without details gets an empty
        // PlanSatiri.
        std::vector<std::pair<std::string, PlanSatiri>> gecerli;
        for (const auto& [yol, bilgi] : *s.yerlesim_listesi)
            if (var_mi(yol)) gecerli.emplace_back(yol, bilgi.value_or(PlanSatiri{}));
        h.push_back(sayfa_sonu());
        const std::size_t n = gecerli.size();
        // Rounded up to whole pages of four: 4 plans need 1 page, 5 need 2 and 9 need 3.
        const std::size_t sayfa_sayisi = (n + 3) / 4;
        for (std::size_t k = 0; k < n; k += 4) {
            // The break before the first plan page has already been added above, so this one only
            // separates the pages that follow and none is left over at the end.
            if (k > 0) h.push_back(sayfa_sonu());
            std::string baslik = t_doldur("Yerleşim Planları ({0} adet)", {std::to_string(n)});
            // The page counter is shown only when the plans fill more than one page. With 9 plans
            // the second round has k = 4 and prints 2/3.
            if (n > 4)
                baslik += " — " + t("sayfa") + " " + std::to_string(k / 4 + 1) + "/" + std::to_string(sayfa_sayisi);
            h.push_back(_P(baslik, st.altbaslik));
            std::vector<Hucre> hucreler;
            // j runs over the whole list and not over the page, so the numbering continues: the
            // first plan on the second page is number 5.
            for (std::size_t j = k; j < std::min(n, k + 4); ++j) {
                const auto& [yol, b] = gecerli[j];
                // The plan's name is the user's: escaped inside the bold markup.
                const std::string isaretli = "<b>" + kacis(std::to_string(j + 1) + ". " + b.ad) + "</b>\n" +
                                             kacis(_yuzde(b.kullanim_orani, ing) + " " + t("kullanım") + " • " +
                                                   t_doldur("{0} parça", {std::to_string(b.parca_sayisi)}));
                // The box of 81 by 100 mm is a little narrower than the 85 mm column, and two rows
                // of such pictures with their captions have to fit on one page.
                hucreler.push_back(std::vector<OgeP>{paragraf(isaretli, st.normal), bosluk(1, 2),
                                                     sigdirilmis_resim(yol, 81 * MM, 100 * MM)});
            }
            while (hucreler.size() < 4) hucreler.push_back(std::string());
            // The table is a fixed two by two grid, so the list must hold exactly four cells here;
            // a short last page has been filled up with empty ones.
            h.push_back(T({{hucreler[0], hucreler[1]}, {hucreler[2], hucreler[3]}}, {85, 85},
                          {K("VALIGN", 0, 0, -1, -1, "TOP"), K("ALIGN", 0, 0, -1, -1, "CENTER"),
                           K("BOX", 0, 0, -1, -1, "", 0.5, "#D0D5DD"), K("INNERGRID", 0, 0, -1, -1, "", 0.5, "#D0D5DD"),
                           K("TOPPADDING", 0, 0, -1, -1, "", 6), K("BOTTOMPADDING", 0, 0, -1, -1, "", 6),
                           K("LEFTPADDING", 0, 0, -1, -1, "", 2), K("RIGHTPADDING", 0, 0, -1, -1, "", 2)}));
        }
    } else if (s.yerlesim_png_yolu && var_mi(*s.yerlesim_png_yolu)) {
        // The single picture is used only when no list of plans was given or the list is empty;
        // the two forms do not appear together.
        h.push_back(sayfa_sonu());
        std::string baslik = t("Yerleşim Planı");
        if (s.yerlesim_bilgi)
            baslik += " — " + s.yerlesim_bilgi->ad + " (" + _yuzde(s.yerlesim_bilgi->kullanim_orani, ing) + " " +
                      t("kullanım") + ")";
        // The heading may contain the plan's name, which is the user's, so it is escaped but not
        // translated; its fixed words went through t() on their own.
        h.push_back(_P(baslik, st.altbaslik));
        // The single plan gets a page of its own and may take up to 170 mm, the same width as the
        // letterhead.
        h.push_back(sigdirilmis_resim(*s.yerlesim_png_yolu, 170 * MM, 230 * MM));
    }

    // Closing note.
    h.push_back(bosluk(1, 16));
    // A note from the user replaces the standard sentence entirely and is printed as written; an
    // empty note counts as none.
    if (s.alt_not && !s.alt_not->empty())
        h.push_back(_P(*s.alt_not, st.soluk));
    else
        h.push_back(P("Bu teklif, DAXTERO VELMORAK ile otomatik oluşturulmuştur. Fiyatlar günlük piyasa koşullarına "
                      "göre değişiklik gösterebilir.",
                      st.soluk));
    return h;
}

}  // namespace

// Looks the name up in the list that belongs to its origin, so only a name from that list is shown
// in the program's language. The flag must say where the name came from, because the text alone
// cannot tell.
std::string gosterilen_malzeme_adi(const FiyatVerisi& veri) {
    // A job's material is judged by the material form's list alone: a name
    // typed there that the price tool's default happens to spell is the
    // user's word.
    return veri.malzeme_adi_fiyat_aracindan ? secilen(veri.malzeme_adi, {FIYAT_MALZEME_LISTESI})
                                            : secilen(veri.malzeme_adi, {MALZEME_LISTESI});
}

// The way to the quote without a file, for a caller that wants the document in memory. Errors from
// building or laying out the story go to the caller.
std::string teklif_pdf_baytlari(const FirmaBilgisi& firma, const std::string& dosya_adi, const FiyatVerisi& veri,
                                const FiyatSonucu& sonuc, const Oranlar& oranlar, const TeklifSecenekleri& secenek) {
    return belge_olustur(hikaye_kur(firma, dosya_adi, veri, sonuc, oranlar, secenek));
}

std::string teklif_pdf_olustur(const std::string& cikti_yolu, const FirmaBilgisi& firma, const std::string& dosya_adi,
                               const FiyatVerisi& veri, const FiyatSonucu& sonuc, const Oranlar& oranlar,
                               const TeklifSecenekleri& secenek) {
    // Nothing touches the target until the whole document is laid out.
    const std::string pdf = teklif_pdf_baytlari(firma, dosya_adi, veri, sonuc, oranlar, secenek);
    // The atomic write keeps an existing quote at this path intact until the new one is complete.
    // Its errors are not caught here, so a returned path means the file was written.
    atomik_yaz(cikti_yolu, pdf);
    return cikti_yolu;
}

}  // namespace velmorak
