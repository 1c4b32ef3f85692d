// Job summary, report tables and missing price settings (see is_ozeti.h).
#include "nest_rapor/is_ozeti.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam/kesim_plani.h"
#include "cam/parametre.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"

namespace velmorak {

namespace {

// Turns a placed copy's type index into its part. An index outside the list or an empty slot
// throws, so _hesap stops instead of pricing a job with some area left out. The reference points
// into the job and lives no longer than it.
const Parca& parca_turu(const Is& is_, int tur) {
    if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size() || !is_.parcalar[static_cast<std::size_t>(tur)])
        throw DegerHatasi("Levhadaki bir parçanın türü işte yok: " + std::to_string(tur));
    return *is_.parcalar[static_cast<std::size_t>(tur)];
}

// Checks only that the key is there; a null value passes, and metin later turns it into an empty
// text. The reference points into the job's material.
const Json& malzeme_alani(const Is& is_, const char* k) {
    if (!is_.malzeme.is_object() || !is_.malzeme.contains(k))
        throw AnahtarHatasi(std::string("İşin malzemesinde \"") + k + "\" yok.");
    return is_.malzeme.at(k);
}

// Strings are taken out directly because dump() would put quotes around them; a number such as 5
// becomes "5".
std::string metin(const Json& v) { return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump(); }

// olcu(3000, 1500, 0) gives "3000x1500". snprintf cuts an overlong result to fit the buffer
// instead of writing past it.
std::string olcu(double a, double b, int ondalik) {
    char t[128];
    std::snprintf(t, sizeof t, "%.*fx%.*f", ondalik, a, ondalik, b);
    return t;
}

}  // namespace

// Walks the sheets twice, then fills the price data and prices it last. Everything is gathered in
// a local result, so a throw on the way hands the caller no half-filled summary.
IsOzeti _hesap(const Is& is_, const Json& tek, const FiyatAraciDegerleri* app) {
    IsOzeti o;
    FiyatVerisi& v = o.veri;

    // First pass: plans, totals and times; a layout counts once per sheet cut from it.
    double kesim = 0.0, delme = 0.0, sure = 0.0, kullanim_toplami = 0.0;
    // One zeroed counter per part type, sized before the loop because parca_delmeleri receives it
    // for every sheet, together with that sheet's multiplier.
    o.tur_delme.assign(is_.parcalar.size(), 0);
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        const KesimPlani plan = kesim_plani(is_, l);
        const PlanToplamlari t = plan.toplamlar();
        const Json sj = teknoloji_suresi(plan, tek);
        // The estimate may be a bare number or an object; from an object "toplam" is read, and a
        // missing "toplam" counts as 0 seconds.
        const double s = sj.is_number() ? sj.get<double>() : sj.value("toplam", 0.0);
        const long long n = levha_carpani(l);
        parca_delmeleri(is_, l, plan, n, o.tur_delme);
        // The row holds the figures of one sheet, with the number of sheets in adet; only the
        // running totals are multiplied. A layout with 2000 mm of cutting, cut 3 times, keeps 2000
        // in its row and adds 6000 to kesim.
        SonucSatiri r;
        r.index = static_cast<long long>(i);
        r.parca_sayisi = static_cast<long long>(l.parcalar.size());
        r.kullanim_orani = is_.levha_kullanimi(l);
        r.kesim_uzunlugu_mm = t.kesim_mm;
        r.delme_sayisi = t.delme;
        r.toplam_sure_sn = s;
        r.genislik = l.genislik;
        r.yukseklik = l.yukseklik;
        r.adet = n;
        // Added once per layout without the multiplier, because the average below divides by the
        // number of rows: 80 % cut 3 times and 60 % cut once average to 70.
        kullanim_toplami += *r.kullanim_orani;
        v.sonuclar.push_back(r);
        kesim += t.kesim_mm * static_cast<double>(n);
        delme += static_cast<double>(t.delme) * static_cast<double>(n);
        sure += s * static_cast<double>(n);
    }

    // Second pass: plate types, net area and the used area of each sheet.
    const auto ar = is_.ayarlar.find("parca_araligi");
    // A missing, empty or non-numeric spacing becomes 0 instead of stopping the summary.
    const double aralik = ar != is_.ayarlar.end() && truthy(*ar) ? as_number(*ar).value_or(0.0) : 0.0;
    std::vector<PlakaTuru> turler;
    std::vector<LevhaMalzemesi> levha_malzeme;
    double net_alan = 0.0;
    long long plaka_adedi = 0;
    for (const Levha& l : is_.levhalar) {
        const long long n = levha_carpani(l);
        plaka_adedi += n;
        // Sizes are compared exactly and in order, so 3000x1500 and 1500x3000 are two plate types.
        // Dereferencing is valid because every entry is pushed with width, height and count set.
        auto it = std::find_if(turler.begin(), turler.end(), [&](const PlakaTuru& p) {
            return *p.genislik_mm == l.genislik && *p.yukseklik_mm == l.yukseklik;
        });
        if (it == turler.end()) turler.push_back({"Plaka", l.genislik, l.yukseklik, n});
        else *it->adet += n;
        std::vector<AlanKutusu> kutular;
        for (const Yerlesim& y : l.parcalar) {
            const Parca& p = parca_turu(is_, y.tur);
            const Nokta_listesi d = donustur(p.dis, y.aci, y.x, y.y, y.ayna);
            // An outline without points has no first corner to start a box from, so it adds no
            // box; its area is still counted below.
            if (!d.empty()) {
                AlanKutusu k{d[0].x, d[0].y, d[0].x, d[0].y};
                // The box is held as min x, min y, max x, max y. The right side is built
                // completely from the old k before it is assigned, so no corner is compared with a
                // half-updated box.
                for (const Nokta& q : d) k = {std::min(k[0], q.x), std::min(k[1], q.y), std::max(k[2], q.x), std::max(k[3], q.y)};
                kutular.push_back(k);
            }
            net_alan += p.alan * static_cast<double>(n);
        }
        std::vector<AlanCizgisi> cizgiler(l.artik_cizgiler.begin(), l.artik_cizgiler.end());
        // Adds the remnant cut as a full-height vertical line: at x = 2000 on a sheet 1500 high it
        // is {2000, 0, 2000, 1500}. An artik_x of 0 means no such cut.
        if (l.artik_x && *l.artik_x != 0) cizgiler.push_back({*l.artik_x, 0.0, *l.artik_x, l.yukseklik});
        levha_malzeme.push_back({l.genislik, l.yukseklik, n, artik_disi_alan(l.genislik, l.yukseklik, cizgiler, kutular, aralik)});
    }

    v.dosya_uzantisi = ".nest";
    v.malzeme_adi = metin(malzeme_alani(is_, "ad"));
    const Json& kal = malzeme_alani(is_, "kalinlik");
    // Booleans are ruled out before the conversion, so true can't pass for a thickness; infinity
    // and NaN are refused on the next line.
    const std::optional<double> kalinlik = kal.is_boolean() ? std::nullopt : as_number(kal);
    if (!kalinlik || !std::isfinite(*kalinlik)) throw DegerHatasi("İşin malzeme kalınlığı bir sayı değil.");
    v.kalinlik_mm = *kalinlik;
    v.gaz_tipi = metin(malzeme_alani(is_, "gaz"));
    v.gaz_tipi_ham = v.gaz_tipi;
    v.ayarlar = FiyatAyarlari{};
    // The single plate size is that of the first sheet; a job with mixed sizes is described in
    // full only by plaka_turleri. A job without sheets leaves both fields as they were.
    if (!is_.levhalar.empty()) {
        v.plaka_genislik_mm = is_.levhalar.front().genislik;
        v.plaka_yukseklik_mm = is_.levhalar.front().yukseklik;
    }
    v.plaka_adedi = plaka_adedi;
    v.plaka_adedi_yaklasik = false;
    v.plaka_turleri = std::move(turler);
    v.fiyat_hesaplanabilir = true;
    v.sonuc_sayisi = static_cast<long long>(v.sonuclar.size());
    v.toplam_kesim_uzunlugu_mm = kesim;
    v.toplam_delme = static_cast<long long>(delme);
    v.toplam_sure_sn = sure;
    // The guard makes a job without sheets average 0 instead of the NaN that 0 / 0 would give.
    v.ortalama_kullanim_yuzde = v.sonuclar.empty() ? 0.0 : kullanim_toplami / static_cast<double>(v.sonuclar.size());
    v.levha_malzeme = std::move(levha_malzeme);
    v.net_alan_mm2 = net_alan;

    FiyatSecenekleri secenek;
    if (app) {
        // Each reader gets the same list for the names of settings it can't read, so the order of
        // these calls sets the order of the names in the warning line.
        o.oranlar = _oranlari_oku(v, app->oranlar, &o.okunamayan);
        secenek.kar_marji_yuzde = fiyat_ayari_degeri("kar_marji", app->kar_degeri, &o.okunamayan);
        secenek.iscilik_kar_marji_yuzde = fiyat_ayari_degeri("iscilik_kar_marji", app->iscilik_kar_degeri, &o.okunamayan);
        secenek.kdv_yuzde = fiyat_ayari_degeri("kdv", app->kdv_degeri, &o.okunamayan);
        secenek.malzeme_dahil = app->malzeme_dahil;
        secenek.yontem = app->fiyat_yontemi;
        secenek.malzeme_yontemi = app->malzeme_yontemi;
        secenek.fire_yuzde = fiyat_ayari_degeri("fire_yuzde", app->fire_degeri, &o.okunamayan);
    } else {
        o.oranlar.yogunluk = 7850;
        // The name is lowered before it is compared with the table. Text that isn't valid UTF-8
        // takes the ASCII-only route instead of kucuk_harf.
        const std::string gaz = utf8_gecerli(v.gaz_tipi) ? kucuk_harf(v.gaz_tipi) : ascii_kucuk(v.gaz_tipi);
        for (const auto& [ad, ucret] : GAZ_VARSAYILAN_SAAT_UCRETI)
            if (gaz == ad) o.oranlar.saat_fiyati = ucret;
        // Only the labour margin is set here; the other options keep the defaults of
        // FiyatSecenekleri.
        secenek.iscilik_kar_marji_yuzde = 0.0;
    }
    // Has to come last, since it prices from the totals in v and the rates filled in above.
    o.fiyat = fiyat_hesapla(v, o.oranlar, secenek);
    return o;
}

// An index past the last sheet throws std::out_of_range through at(). The stored index counts from
// 0 and the caption from 1, so i = 1 reads "Yerleşim 2".
PlanSatiri yerlesim_plan_satiri(const Is& is_, std::size_t i) {
    const Levha& l = is_.levhalar.at(i);
    char g[48], y[48];
    std::snprintf(g, sizeof g, "%.0f", l.genislik);
    std::snprintf(y, sizeof y, "%.0f", l.yukseklik);
    PlanSatiri p;
    p.index = static_cast<long long>(i);
    // The plan's caption in the language shown (the quote prints it).
    p.ad = t_doldur("Yerleşim {0} ({1}x{2})", {std::to_string(i + 1), g, y});
    if (l.adet > 1) p.ad += t_doldur(" ×{0} plaka", {std::to_string(l.adet)});
    p.kullanim_orani = is_.levha_kullanimi(l);
    p.parca_sayisi = static_cast<long long>(l.parcalar.size());
    return p;
}

// The summary must come from this same job in its present state: its rows refer to sheets by
// index, and tur_delme is read by part-type index. Cells match headings only by position, so a
// column has to be changed in both.
RaporTablolari rapor_tablolari(const Is& is_, const IsOzeti& ozet) {
    using S = std::string;
    const FiyatVerisi& v = ozet.veri;
    RaporTablolari t;
    t.yer_bas = {S("Yerleşim"), S("Plaka (mm)"), S("Plaka adedi"), S("Parça sayısı"), S("Kullanım %"),
                 S("Kesim (m)"), S("Delme"), S("Süre (dk)")};
    long long parca_toplami = 0;
    for (const SonucSatiri& r : v.sonuclar) {
        const long long n = r.adet.value_or(1);
        // The row shows the parts on one sheet while the total counts all sheets: 12 parts cut 3
        // times show 12 in the row and add 36 here.
        parca_toplami += r.parca_sayisi * n;
        const Levha& l = is_.levhalar.at(static_cast<std::size_t>(r.index));
        // A sheet without area gets a whole-number 0 instead of its stored ratio.
        RaporHucresi kullanim = is_.plaka_alani(l) == 0 ? RaporHucresi(0LL)
                                                         : RaporHucresi(yuvarla_ondalik(r.kullanim_orani.value_or(0.0), 1));
        t.yer.push_back({r.index + 1, olcu(r.genislik.value_or(0.0), r.yukseklik.value_or(0.0), 0), n, r.parca_sayisi,
                         kullanim, yuvarla_ondalik(r.kesim_uzunlugu_mm.value_or(0.0) / 1000.0, 2), r.delme_sayisi,
                         yuvarla_ondalik(r.toplam_sure_sn.value_or(0.0) / 60.0, 1)});
    }
    // Cutting, pierces and time are job totals already multiplied by the sheet counts, so they
    // differ from the plain sum of the rows above once a layout is cut more than once.
    t.yer_top = {S("TOPLAM"), S(""), v.plaka_adedi.value_or(0), parca_toplami,
                 yuvarla_ondalik(v.ortalama_kullanim_yuzde, 1), yuvarla_ondalik(v.toplam_kesim_uzunlugu_mm / 1000.0, 2),
                 v.toplam_delme, yuvarla_ondalik(v.toplam_sure_sn / 60.0, 1)};

    t.par_bas = {S("Parça"), S("Ölçü (mm)"), S("İstenen adet"), S("Yerleşen"), S("Eksik"), S("Alan (cm²)"),
                 S("Kesim/adet (m)"), S("Delme/adet")};
    const std::vector<int> yerlesen = is_.yerlesen_sayisi();
    for (std::size_t i = 0; i < is_.parcalar.size(); ++i) {
        const Parca& p = *is_.parcalar[i];
        const long long ist = p.adet, yer = yerlesen[i];
        // A placed part's pierces are what its copies' plans cut (a hole the
        // compensation consumes has none); one not placed shows its drawing's.
        const double d = yer > 0 && i < ozet.tur_delme.size() ? adet_basina(ozet.tur_delme[i], yer)
                                                              : static_cast<double>(p.delme_sayisi);
        // Extra copies don't make the shortfall negative: 10 wanted and 12 placed gives 0 missing.
        // Dividing by 100 turns mm² into cm².
        t.par.push_back({p.ad, olcu(p.genislik, p.yukseklik, 1), ist, yer, std::max(0LL, ist - yer),
                         yuvarla_ondalik(p.alan / 100.0, 1), yuvarla_ondalik(p.kesim_uzunlugu_mm / 1000.0, 3)});
        // Fills the last column, "Delme/adet": a mean of 4.0 is stored as the integer 4, while 3.5
        // stays a fraction.
        if (d == std::floor(d))
            t.par.back().emplace_back(static_cast<long long>(d));
        else
            t.par.back().emplace_back(d);
    }
    const FiyatSonucu& f = ozet.fiyat;
    // With the material left out of the price the row is dropped altogether, not shown as 0.
    if (f.malzeme.dahil)
        t.fiy.push_back({S("Malzeme (TL)"), yuvarla_ondalik(f.malzeme.toplam, 2), S("kg"), yuvarla_ondalik(f.malzeme.toplam_kg, 1)});
    t.fiy.push_back({S("İşçilik (EUR)"), yuvarla_ondalik(f.iscilik.toplam, 2)});
    for (const std::string& u : fiyat_uyarilari(ozet)) t.fiy.push_back({u});
    return t;
}

void is_raporu_yaz(const Is& is_, const IsOzeti& ozet, const std::filesystem::path& yol) {
    is_raporu_yaz(is_, ozet, yol, yol);
}

void is_raporu_yaz(const Is& is_, const IsOzeti& ozet, const std::filesystem::path& yol,
                   const std::filesystem::path& ad) {
    // The tables are built before either writer is called, so a failure here leaves the target
    // path untouched.
    const RaporTablolari t = rapor_tablolari(is_, ozet);
    const std::string etiket = is_.gosterilen_malzeme_etiketi();
    // The format follows ad, not yol: writing to "rapor.tmp" for the name "Rapor.CSV" produces
    // CSV.
    if (ascii_kucuk(ad.filename().string()).ends_with(".csv"))
        _rapor_csv_yaz(yol, t, etiket);
    else
        _rapor_xlsx_yaz(yol, t, etiket);
}

// A zero rate and an unreadable one are tested separately, so a kg price whose text holds no
// number can give two lines: it is priced as 0 and also listed in okunamayan.
std::vector<std::string> fiyat_uyarilari(const IsOzeti& ozet) {
    std::vector<std::string> r;
    if (ozet.fiyat.malzeme.dahil && ozet.oranlar.kg_fiyati == 0) r.push_back("⚠ kg fiyatı girilmemiş (Parametre ayarları)");
    if (ozet.fiyat.malzeme.dahil && ozet.oranlar.yogunluk == 0) r.push_back("⚠ yoğunluk girilmemiş (Parametre ayarları)");
    if (!ozet.okunamayan.empty()) r.push_back("⚠ " + okunamayan_fiyat_satiri(ozet.okunamayan));
    return r;
}

std::vector<std::string> _eksik_fiyatlar(const Is& is_, const FiyatSonucu& fiyat, const Oranlar& oranlar,
                                         const std::vector<std::string>& okunamayan) {
    std::vector<std::string> r;
    if (fiyat.malzeme.dahil && oranlar.kg_fiyati == 0) r.push_back("Malzeme kg fiyatı girilmemiş (malzeme ₺0 çıkar)");
    if (fiyat.malzeme.dahil && oranlar.yogunluk == 0) r.push_back("Malzeme yoğunluğu girilmemiş (malzeme ₺0 çıkar)");
    // When labour is priced by the metre, one of the two prices is enough to silence the warning;
    // it appears only if both are 0. The hourly rate is not checked in this case.
    if (fiyat.iscilik.yontem == "metre") {
        if (oranlar.kesim_fiyati == 0 && oranlar.delme_fiyati == 0)
            r.push_back("Kesim metresi / delme fiyatı girilmemiş (işçilik €0 çıkar)");
    } else if (oranlar.saat_fiyati == 0) {
        // Reached for every other labour method when the hourly rate is 0. The gas is looked up
        // without malzeme_alani, so a job lacking it still gets the line, with an empty name
        // between the quotes, instead of an exception.
        std::string gaz;
        if (is_.malzeme.is_object() && is_.malzeme.contains("gaz")) gaz = metin(is_.malzeme.at("gaz"));
        r.push_back("'" + gaz + "' gazı için saat ücreti yok (işçilik €0 çıkar)");
    }
    if (!okunamayan.empty()) r.push_back(okunamayan_fiyat_satiri(okunamayan));
    return r;
}

}  // namespace velmorak
