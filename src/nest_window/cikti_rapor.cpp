// The costing outputs of the window: the price settings, the PDF quote in
// the preview, the price and time summary window and the job report file.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "cam/kesim_plani.h"
#include "cam/nest_cikti.h"
#include "cam/parametre.h"
#include "cam/rapor_yazici.h"
#include "core/dil.h"
#include "ui/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "nest_window/cikti.h"
#include "quote/bicim.h"
#include "quote/fiyat_hesapla.h"

namespace velmorak::nest {

namespace {

// Takes the nested job to its costing outputs: a PDF quote for the preview, a summary window with
// table and text, and a report file. Each of these first needs at least one sheet, then copies the
// job and gives the copy to a background call, so planning and pricing never read the live job
// while the window stays in use. The quote and the summary come back through shared pointers that
// the worker fills, and they are read only after the background call has answered true; a false
// answer ends the command. Window reads, message boxes and log lines stay outside the worker code.
bool dizilim_var(NestPenceresi& n, const std::string& baslik = "Bilgi") {
    if (!n.is_->levhalar.empty()) return true;
    if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "bilgi", baslik, "Önce dizilim yapın.");
    return false;
}

// A private folder for the quote's pictures (mode 0700, a fresh name that
// no other user can have prepared), removed with everything in it when the
// quote is built or has failed.
class GeciciKlasor {
public:
    GeciciKlasor() {
        // mkdtemp rewrites the six X's in place, so it needs a writable string; on success that
        // same string holds the folder's real name, which yol_ then keeps. If the constructor
        // throws, the destructor does not run and nothing is removed.
        std::string sablon = (std::filesystem::temp_directory_path() / "velmorak_teklif_XXXXXX").string();
        if (!::mkdtemp(sablon.data()))
            throw DosyaHatasi("Geçici klasör açılamadı: " + sablon + ": " + std::generic_category().message(errno),
                              errno);
        yol_ = sablon;
    }
    ~GeciciKlasor() {
        // The error_code overload drops a failed removal silently. An exception leaving a
        // destructor would end the program, and this one may run while an exception from the quote
        // is already on its way.
        std::error_code hk;
        std::filesystem::remove_all(yol_, hk);
    }
    // Two objects holding one path would both remove it, the first while the other still needs its
    // pictures, so copying is barred.
    GeciciKlasor(const GeciciKlasor&) = delete;
    GeciciKlasor& operator=(const GeciciKlasor&) = delete;
    const std::filesystem::path& yol() const { return yol_; }

private:
    std::filesystem::path yol_;
};

// Pads to at least three digits, so that picture names sort in sheet order up to index 999: 7
// gives "007", 42 gives "042". The size test also keeps 3 - size from wrapping round for longer
// numbers, so 1234 stays as it is.
std::string uc_basamak(std::size_t i) {
    std::string s = std::to_string(i);
    if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
    return s;
}

// Tolerates any shape of record: a `j` that is no object, a missing key and a value that is not a
// JSON number (the text "5" included) all give `yedek`. The sums and lines of the summary text
// lean on this for fields that may be absent.
double sayi(const Json& j, const char* k, double yedek = 0.0) {
    if (!j.is_object()) return yedek;
    auto it = j.find(k);
    if (it == j.end() || !it->is_number()) return yedek;
    return it->get<double>();
}

}  // namespace

// ------------------------------------------------------------ price settings

void _fiyat_ayarlari(NestPenceresi& n) {
    // A false answer leaves no trace in the log. _pdf prices the job again after this call
    // whatever the answer was.
    if (cikti_durumu(n).fiyat_ayarlari()) n.log("Fiyat ayarları kaydedildi.");
}

// ------------------------------------------------------------ PDF quote

void _pdf(NestPenceresi& n, bool yerlesimli) {
    if (!dizilim_var(n)) return;
    CiktiDurumu& d = cikti_durumu(n);
    // Pricing comes before the quote is built, because the question about missing prices needs its
    // figures.
    std::optional<IsOzeti> o = arkada_hesap(n);
    if (!o) return;
    const std::vector<std::string> eksik = velmorak::_eksik_fiyatlar(*n.is_, o->fiyat, o->oranlar, o->okunamayan);
    // Without a three-way question box the missing prices are passed over and the quote goes on.
    // With one, no value drops the quote, true opens the settings and prices the job again, and
    // false goes on with the figures as they are.
    if (!eksik.empty() && n.kutular.evet_hayir_iptal) {
        std::string metin = "Fiyat ayarlarında eksik var:\n• ";
        // The heading text already ends in the first bullet, so only the later names bring their
        // own.
        for (std::size_t i = 0; i < eksik.size(); ++i) metin += (i ? "\n• " : "") + eksik[i];
        metin += t("\n\nFiyat ayarları açılsın mı?\n(Hayır: raporu bu hâliyle göster)");
        const auto c = n.kutular.evet_hayir_iptal(n.pen(), "Fiyat", metin);
        if (!c) return;
        if (*c) {
            _fiyat_ayarlari(n);
            // Replaces the summary made before the dialog; without it the quote would print the
            // old prices. The missing prices are not asked about a second time.
            o = arkada_hesap(n);
            if (!o) return;
        }
    }
    // Used twice: with the suffix as the suggested file name, and bare inside the reference line
    // of the quote.
    const std::string ad = cikti_taban_adi(*n.is_, d.saat());
    // the suggested name reads in the language shown
    const std::string dosya_adi = ad + teklif_eki(yerlesimli);

    // The company fields are read here and captured by value, so the worker never touches the
    // price tool's variables. Without a shell or a price tool the record stays at its defaults and
    // the quote is still made.
    app::FiyatDegiskenleri* fd = n.kabuk ? n.kabuk->fiyat_degiskenleri() : nullptr;
    const FirmaBilgisi firma = fd ? firma_bilgisi(*fd) : FirmaBilgisi{};
    // The pictures, the part list and the PDF are made beside the window,
    // from a copy of the job.
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // Empties `o` into the shared summary, so `o` must not be read below this line.
    auto ozet = std::make_shared<const IsOzeti>(std::move(*o));
    auto bayt = std::make_shared<std::string>();
    try {
        if (!arkada_yap(n, "Teklif hazırlanıyor…", 1,
                        [kopya, ozet, bayt, firma, yerlesimli, ad](std::atomic<std::size_t>&, const std::atomic<bool>&) {
                            const Is& is_ = *kopya;
                            // The quote is made in memory; only the pictures need
                            // files, in a private folder that goes away again.
                            std::optional<GeciciKlasor> klasor;
                            TeklifSecenekleri sec;
                            if (yerlesimli) {
                                // Only the layout report needs the folder. The optional is
                                // declared outside this block because the pictures must still be
                                // on disk when the PDF is composed; the folder goes when the
                                // lambda ends, by return or by exception.
                                klasor.emplace();
                                std::vector<std::pair<std::string, std::optional<PlanSatiri>>> liste;
                                for (std::size_t i = 0; i < is_.levhalar.size(); ++i) {
                                    const std::filesystem::path resim = klasor->yol() / ("nest_" + uc_basamak(i) + ".png");
                                    levha_png(is_, is_.levhalar[i], resim);
                                    // The picture path and the plan row of one sheet are stored as
                                    // a pair, both taken from index i, so a picture cannot end up
                                    // beside another sheet's figures.
                                    liste.emplace_back(resim.string(), yerlesim_plan_satiri(is_, i));
                                }
                                sec.yerlesim_listesi = std::move(liste);
                            }
                            std::vector<ParcaSatiri> pl;
                            // The reference line tells kinds from pieces: rows with 10, 4 and 6
                            // pieces give 3 kinds and a total of 20.
                            long long toplam = 0;
                            for (const ParcaListesiSatiri& r : velmorak::_parca_listesi(is_, &ozet->tur_delme)) {
                                pl.push_back(ParcaSatiri{r.ad, r.olcu, r.adet, r.kesim_m, r.delme});
                                toplam += r.adet;
                            }
                            // The PDF prints the reference as given: it is composed in the chosen language.
                            const std::string referans = t_doldur("{0} — {1} parça türü, {2} adet",
                                                                  {ad, std::to_string(pl.size()), std::to_string(toplam)});
                            // Moved only after the reference line has read pl.size(); the other
                            // way round the number of kinds would be lost.
                            sec.parca_listesi = std::move(pl);
                            sec.sure_tahmini = true;
                            sec.alt_not = t(
                                "Bu teklif, DXF çizimlerinden yapılan yerleşim ve kesim planı ile otomatik "
                                "oluşturulmuştur. Kesim süresi tahminidir. Fiyatlar günlük piyasa koşullarına göre "
                                "değişiklik gösterebilir.");
                            *bayt = teklif_pdf_baytlari(firma, referans, ozet->veri, ozet->fiyat, ozet->oranlar, sec);
                        }))
            return;
    } catch (const std::exception& e) {
        if (n.kutular.mesaj) n.kutular.mesaj(n.pen(), "hata", "Hata", "PDF oluşturulamadı:\n" + std::string(e.what()));
        return;
    }
    // Showing has a try block apart from building, so the message can say which of the two failed.
    // The log line is reached only when both went through.
    try {
        d.onizleme(std::move(*bayt), dosya_adi, yerlesimli ? "Özel rapor" : "Teklif");
    } catch (const std::exception& e) {
        if (n.kutular.mesaj)
            n.kutular.mesaj(n.pen(), "hata", "Hata", "Rapor görüntülenemedi:\n" + std::string(e.what()));
        return;
    }
    n.log("Rapor görüntülendi: " + dosya_adi);
}

// ------------------------------------------------------------ price and time summary

std::vector<std::vector<std::string>> fiyat_ozeti_satirlari(const IsOzeti& o) {
    // Gives one row per result, its seven cells in the order of the columns that _fiyat_ozeti sets
    // up, so a cell added here needs a column there. A missing number counts as zero, a missing
    // `adet` as one.
    std::vector<std::vector<std::string>> r;
    for (const SonucSatiri& s : o.veri.sonuclar) {
        const long long adet = s.adet.value_or(1);
        // `index` counts from zero: index 0 with adet 3 reads "1 ×3", and a single sheet shows no
        // multiplier.
        std::string lev = std::to_string(s.index + 1);
        if (adet > 1) lev += " ×" + std::to_string(adet);
        // Shown as whole minutes and seconds, both rounded down: 125.7 s gives floor(2.095) = 2 dk
        // and floor(5.7) = 5 sn, so the seconds never read 60.
        const double sn = s.toplam_sure_sn.value_or(0.0);
        r.push_back({lev, sabit(s.genislik.value_or(0.0), 0) + "x" + sabit(s.yukseklik.value_or(0.0), 0),
                     std::to_string(s.parca_sayisi), _yuzde(s.kullanim_orani.value_or(0.0), dil::ingilizce()),
                     sabit(s.kesim_uzunlugu_mm.value_or(0.0) / 1000.0, 2), std::to_string(s.delme_sayisi),
                     // cells reach Tk as they are: composed in the language shown
                     t_doldur("{0} dk {1} sn", {std::to_string(static_cast<long long>(std::floor(sn / 60.0))),
                                                std::to_string(static_cast<long long>(std::floor(std::fmod(sn, 60.0))))})});
    }
    return r;
}

std::string fiyat_ozeti_metni(const Is& is_, const IsOzeti& o, const Json& tek) {
    // Joins totals, technology, material and labour, then one line for each price warning. `is_`
    // must be the job that `o` was calculated from, because the layout count and the technology
    // times are taken from it.
    const MalzemeGrubu& m = o.fiyat.malzeme;
    const IscilikGrubu& i = o.fiyat.iscilik;
    const double s = o.veri.toplam_sure_sn;
    // Plates and layouts are separate counts, since one layout may be cut on several plates. The
    // time drops its odd seconds: 7384 s gives 2 sa, and the remaining 184 s give 3 dk.
    std::string metin = "Toplam: " + std::to_string(o.veri.plaka_adedi.value_or(0)) + " plaka (" +
                        std::to_string(is_.levhalar.size()) + " yerleşim) • kesim " +
                        sabit(o.veri.toplam_kesim_uzunlugu_mm / 1000.0, 2) + " m • " +
                        std::to_string(o.veri.toplam_delme) + " delme • " +
                        std::to_string(static_cast<long long>(std::floor(s / 3600.0))) + " sa " +
                        std::to_string(static_cast<long long>(std::floor(std::fmod(s, 3600.0) / 60.0))) + " dk\n";

    // Points into `tek` and stays null unless katmanlar.kesim is an object with content; null
    // leads to the simple technology line further down.
    const Json* kp = nullptr;
    if (auto k = tek.find("katmanlar"); k != tek.end() && k->is_object())
        if (auto e = k->find("kesim"); e != k->end() && e->is_object() && !e->empty()) kp = &*e;
    // A layer with yalniz_fsm set takes the same branch as a job without a layer record.
    const bool fsm = kp && kp->contains("yalniz_fsm") && truthy(kp->at("yalniz_fsm"));
    if (kp && !fsm) {
        // Sums each time item over the layouts, planning every one again. A key not met before
        // reads as 0 through sayi, so 30 s on one sheet and 45 s on the next give 75; values that
        // are not numbers are left out.
        Json kalem = Json::object();
        for (const Levha& l : is_.levhalar) {
            const Json sure = teknoloji_suresi(kesim_plani(is_, l), tek, true);
            if (!sure.is_object()) continue;
            for (const auto& [a, v] : sure.items())
                if (v.is_number()) kalem[a] = sayi(kalem, a.c_str()) + v.get<double>();
        }
        std::string ad = kp->contains("ad") && kp->at("ad").is_string() ? kp->at("ad").get<std::string>() : "";
        // The mm/s figure comes from the layer's own record and the m/dk figure from the top level
        // of `tek`; neither is converted from the other.
        double hiz = 0.0;
        if (auto ks = kp->find("kesim"); ks != kp->end()) hiz = sayi(*ks, "hiz");
        metin += t_doldur("Parametre: {0} — {1} mm/s ({2} m/dk), delme {3} sn",
                          {oldugu_gibi(ad), genel(hiz), sabit(sayi(tek, "hiz"), 2), sabit(sayi(tek, "delme"), 2)}) +
                 "\n";
        std::string satir;
        // KALEM_ADLARI fixes both the order and the labels, so an item whose key is not in it does
        // not show. Zero items are skipped, and seconds become minutes: 90 s reads 1.5.
        for (const auto& [k, etiket] : KALEM_ADLARI) {
            const double v = sayi(kalem, k.c_str());
            if (v == 0.0) continue;
            if (!satir.empty()) satir += "  ";
            satir += t_doldur(etiket + " {0} dk", {sabit(v / 60.0, 1)});
        }
        metin += satir;
    } else {
        metin += t_doldur("Teknoloji (basit): {0} m/dk, delme {1} sn, boş hareket {2} m/dk — parametre atamak için F2",
                          {genel(sayi(tek, "hiz")), genel(sayi(tek, "delme")), genel(sayi(tek, "bos_hareket_hizi"))});
    }
    metin += "\n\n";
    if (m.dahil) {
        // The stored method key is only the fallback label; a key found in the table gives way to
        // its translated name, in lower case because it stands inside the brackets.
        std::string etiket = m.yontem;
        for (const auto& [k, v] : MALZEME_YONTEMLERI)
            if (k == m.yontem) etiket = kucuk_harf(t(v));
        metin += t_doldur("MALZEME: ₺{0}  ({1} kg, {2} m² — {3})",
                          {gruplu(m.toplam, 2), gruplu(m.toplam_kg, 1), gruplu(m.kullanilan_m2, 2), etiket});
    } else {
        metin += t("MALZEME: müşteri tedarik edecek");
    }
    // Each piece in the language shown, joined after.
    metin += t_doldur("\nKESİM (İŞÇİLİK): €{0}  ", {gruplu(i.toplam, 2)});
    // Only "metre" shows rates per metre and per pierce; any other method shows the hourly rate.
    // Labour is in € and material in ₺, so the two are not added up here.
    if (i.yontem == "metre")
        metin += t_doldur("(kesim {0} €/m, delme {1} €/adet)",
                          {genel(o.oranlar.kesim_fiyati), genel(o.oranlar.delme_fiyati)});
    else
        metin += t_doldur("(saat ücreti {0} €)", {genel(o.oranlar.saat_fiyati)});
    for (const std::string& u : fiyat_uyarilari(o)) metin += "\n" + t(u);
    return metin;
}

std::string _fiyat_ozeti(NestPenceresi& n) {
    // Answers the path of the new window, or an empty string when there is no layout or the
    // background call answered false.
    if (!dizilim_var(n)) return {};
    // The summary and the technology times (both plan every sheet) made
    // beside the window, from a copy of the job.
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    // The calculation's inputs are gathered from the window before the worker starts, so that the
    // worker needs no access to it.
    auto g = std::make_shared<const HesapGirdisi>(hesap_girdisi(n));
    struct Ozet {
        std::optional<IsOzeti> o;
        std::string metin;
    };
    auto oz = std::make_shared<Ozet>();
    if (!arkada_yap(n, "Kesim planı ve fiyat hesaplanıyor…", 1,
                    [kopya, g, oz](std::atomic<std::size_t>&, const std::atomic<bool>&) {
                        oz->o = hesapla(*kopya, *g);
                        oz->metin = fiyat_ozeti_metni(*kopya, *oz->o, g->tek);
                    }))
        return {};
    // Needs no test: the worker sets `o` before it composes the text, and this point is reached
    // only when the call answered true.
    const IsOzeti& o = *oz->o;
    // A new number for each opening gives every summary its own widget path, so several can stand
    // side by side; Tk refuses a path that is in use.
    static int sayac = 0;
    const std::string w = n.pen() + ".fiyat_ozeti" + std::to_string(++sayac);
    tk::Yorumlayici& y = n.y;
    y.cagir("toplevel", w);
    y.cagir("wm", "title", w, "Fiyat ve süre özeti");
    y.cagir("wm", "transient", w, n.pen());
    // It comes at the end of the reckoning's wait, by itself.
    tk::kendiliginden_acilir(y, w);
    const std::string f = w + ".f";
    y.cagir("ttk::frame", f, "-padding", 12);
    y.cagir("pack", f, "-fill", "both", "-expand", 1);
    // From here on this name hides the translation function t(), which is why the heading width
    // below calls velmorak::t.
    const std::string t = f + ".t";
    const auto satirlar = fiyat_ozeti_satirlari(o);
    // The height is one row more than the sheets, at most 14: 5 sheets give 6 rows, 40 give 14.
    y.cagir("ttk::treeview", t, "-columns", tk::liste("lev", "olcu", "parca", "kul", "kesim", "delme", "sure"), "-show",
            "headings", "-height", static_cast<int>(std::min<std::size_t>(14, n.is_->levhalar.size() + 1)));
    const std::pair<const char*, std::pair<const char*, int>> sutunlar[] = {
        {"lev", {"Yerleşim", 70}}, {"olcu", {"Plaka", 100}}, {"parca", {"Parça", 50}}, {"kul", {"Kullanım", 70}},
        {"kesim", {"Kesim (m)", 70}}, {"delme", {"Delme", 50}}, {"sure", {"Süre", 80}}};
    for (const auto& [c, bw] : sutunlar) {
        y.cagir(t, "heading", c, "-text", bw.first);
        // never narrower than its heading in the language shown ("Kesim (m)")
        const long long baslik = y.cagir("font", "measure", "TkHeadingFont", velmorak::t(bw.first)).tam() + 14;
        // The measured heading plus 14 pixels is the floor for both widths: a heading of 60 pixels
        // widens a column of 50 to 74, but leaves one of 100 alone.
        y.cagir(t, "column", c, "-width", std::max<long long>(bw.second, baslik), "-minwidth", baslik, "-anchor",
                "center");
    }
    for (const auto& s : satirlar) {
        std::vector<std::string> deger(s.begin(), s.end());
        // Passed as a list object, so a cell with spaces such as "2 dk 5 sn" stays one value
        // instead of spilling into the next columns.
        y.cagir(t, "insert", "", "end", "-values", tk::Nesne::listeden(std::span<const std::string>(deger)));
    }
    y.cagir("pack", t, "-fill", "both", "-expand", 1);
    y.cagir("ttk::label", f + ".m", "-text", oz->metin, "-justify", "left", "-font",
            tk::liste("Segoe UI", 9));
    y.cagir("pack", f + ".m", "-anchor", "w", "-pady", tk::liste(8, 0));
    return w;
}

// ------------------------------------------------------------ job report

void _csv_rapor(NestPenceresi& n) {
    if (!dizilim_var(n)) return;
    // The time goes down to the minute only, so two reports within one minute are offered the same
    // name.
    const std::string b = yerel_zaman("%Y%m%d_%H%M", cikti_durumu(n).saat());
    Kutular::DosyaSorusu d;
    d.turler = {{"Excel", {"*.xlsx"}}, {"CSV (Excel'de açılır)", {"*.csv"}}};
    d.dosya = dil::yaz("rapor_", "report_") + b + ".xlsx";
    d.uzanti = ".xlsx";
    d.kaydet = true;
    // Without a file box the path stays empty, and an empty path ends the command without a
    // message.
    const std::string yol = n.kutular.dosya ? n.kutular.dosya(n.pen(), d) : std::string();
    if (yol.empty()) return;
    // The summary (it plans every sheet) and the file made beside the
    // window, from a copy of the job; the file goes in place whole.
    auto kopya = std::make_shared<const Is>(n.is_->hafif_kopya());
    auto g = std::make_shared<const HesapGirdisi>(hesap_girdisi(n));
    const std::filesystem::path hedef = yol;
    if (!arkada_yaz(
            n, "Rapor hazırlanıyor…", {hedef},
            [kopya, g, hedef](std::size_t, const std::filesystem::path& gecici) {
                // Pricing and writing both use the same copy, so the report's prices belong to
                // exactly the layout it lists.
                is_raporu_yaz(*kopya, hesapla(*kopya, *g), gecici, hedef);
            },
            "Rapor", "Kaydedilemedi:\n", "\n\nDosya Excel'de açıksa kapatıp tekrar deneyin."))
        return;
    n.log("Excel raporu kaydedildi: " + yol);
}

}  // namespace velmorak::nest
