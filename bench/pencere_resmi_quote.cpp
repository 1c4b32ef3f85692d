// The quote folder's windows for the window picture tool: the price tool
// with a priced outside result, a sample quote in the PDF preview, the plan
// picker over a result file with three results, and over a CypCut package
// the program wrote.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/pencere_resmi.h"
#include "cam/makine_ciktisi.h"
#include "core/files.h"
#include "import/nrp2_oku.h"
#include "quote/fiyat_araci.h"
#include "quote/rapor_onizleme.h"
#include "quote/teklif_pdf.h"
#include "quote/yerlesim_penceresi.h"
#include "tests/quote/ornek_sonuc.h"

namespace {

using namespace velmorak;
namespace fs = std::filesystem;

// A private folder for the sample files, removed with the window.
struct GeciciKlasor {
    fs::path yol;
    // mkdtemp replaces the six X characters in place, so it needs the writable buffer of s; the
    // finished name is copied to yol only after success. If it fails, the constructor throws and
    // the destructor does not run, so nothing is removed.
    GeciciKlasor() {
        std::string s = (fs::temp_directory_path() / "velmorak-resim-XXXXXX").string();
        if (!mkdtemp(s.data())) throw DosyaHatasi("geçici klasör yapılamadı");
        yol = s;
    }
    // The error_code form of remove_all reports a failure instead of throwing it, which matters in
    // a destructor; a folder that cannot be removed is left behind.
    ~GeciciKlasor() {
        std::error_code ec;
        fs::remove_all(yol, ec);
    }
};

// Answers the message, save, open and folder questions at once, so that no box waits for a user
// while the picture is taken.
quote::Kutular sessiz_kutular() {
    quote::Kutular k;
    k.mesaj = [](const std::string&, const std::string&, const std::string&, const std::string&) { return true; };
    k.pdf_kaydet = [](const std::string&, const std::string&, const std::string&) { return std::string(); };
    k.dosya_ac = [](const std::string&) { return std::string(); };
    k.klasor_sec = [](const std::string&, const std::string&) { return std::string(); };
    return k;
}

pencere_resmi::Kayit fiyat_araci("fiyat_araci", [](pencere_resmi::Ortam& o) {
    auto klasor = o.tut(std::make_shared<GeciciKlasor>());
    const std::string dosya = (klasor->yol / "is_12.nrp2").string();
    test::ornek_sonuc_yaz(dosya);
    // Held by o and not as a local, because the tool outlives this function and is given the
    // object itself.
    auto ayarlar = o.tut(std::make_shared<Json>(Json{{"kar_marji", "10"}, {"kdv", "20"}}));
    o.y.cagir("toplevel", ".fiyat");
    o.y.cagir("wm", "title", ".fiyat", "Fiyat Hesaplama");
    FiyatAraciBaglantisi b;
    b.kutular = sessiz_kutular();
    // The data folder is the temporary one, so what the tool stores there disappears with the
    // sample file.
    b.veri_klasoru = klasor->yol;
    auto arac = o.tut(std::make_shared<FiyatAraci>(o.y, ".fiyat", *ayarlar, b));
    o.y.cagir("pack", arac->cerceve(), "-fill", "both", "-expand", 1);
    arac->_dosyayi_isle(dosya);
    // The default size applies only when no width was asked for.
    if (o.genislik == 0) o.y.cagir("wm", "geometry", ".fiyat", "400x720");
    return std::string(".fiyat");
});

pencere_resmi::Kayit teklif_onizleme("teklif_onizleme", [](pencere_resmi::Ortam& o) {
    auto klasor = o.tut(std::make_shared<GeciciKlasor>());
    const std::string dosya = (klasor->yol / "is_12.nrp2").string();
    test::ornek_sonuc_yaz(dosya);
    // Dereferenced without a test: the file was written just above and has to be readable, or
    // there is nothing to show.
    FiyatVerisi veri = *nrp2_oku(dosya);
    // The values are positional and must follow the field order of Oranlar.
    const Oranlar oran{7800, 45, 1.2, 0.05, 110};
    FiyatSecenekleri s;
    // The same margin and VAT as in the "fiyat_araci" picture, there given as text.
    s.kar_marji_yuzde = 10;
    s.kdv_yuzde = 20;
    const FiyatSonucu sonuc = fiyat_hesapla(veri, oran, s);
    TeklifSecenekleri ts;
    // The list is optional; emplace makes it present but empty, which the push_back below relies
    // on.
    ts.yerlesim_listesi.emplace();
    for (const PlanSatiri& p : sonuclari_listele(dosya)) {
        const auto v = yerlesim_verisi_oku(dosya, p.index);
        // A result without layout data gets no plan picture and is left out of the quote's list,
        // while the others still go in.
        if (!v) continue;
        // The result's index keeps the names apart: index 2 is drawn to plan_2.png.
        const std::string yol = (klasor->yol / ("plan_" + std::to_string(p.index) + ".png")).string();
        yerlesim_plani_ciz(*v, yol, "", 4.5);
        // Only the path is stored with the result's row, so the picture must stay on disk until
        // teklif_pdf_baytlari has run.
        ts.yerlesim_listesi->push_back({yol, p});
    }
    const std::string pdf = teklif_pdf_baytlari({"Demir & Çelik Ltd.", "Organize Sanayi Bölgesi 5. Cadde No: 12",
                                                 "0212 555 00 00", "teklif@demircelik.com.tr"},
                                                "is_12.nrp2", veri, sonuc, oran, ts);
    OnizlemeSecenegi os;
    os.kutular = sessiz_kutular();
    // The preview is transient for its owner, which must be on the screen.
    o.y.cagir("toplevel", ".sahip");
    o.y.cagir("wm", "geometry", ".sahip", "200x100+900+600");
    // The preview receives the PDF's bytes from memory; the file name is passed separately and no
    // such file is written here.
    auto p = o.tut(RaporOnizleme::ac(o.y, ".sahip", pdf, "is_12_yerlesimli_teklif.pdf", "Özel rapor", os));
    return p->pencere();
});

// The file is written first because sonuclari_listele reads the result rows from it, and the
// window is given both the path and those rows.
pencere_resmi::Kayit plan_secici("plan_secici", [](pencere_resmi::Ortam& o) {
    auto klasor = o.tut(std::make_shared<GeciciKlasor>());
    const std::string dosya = (klasor->yol / "is_12.nrp2").string();
    test::ornek_sonuc_yaz(dosya);
    PlanSeciciSecenegi s;
    s.kutular = sessiz_kutular();
    auto p = o.tut(YerlesimPenceresi::ac(o.y, ".", dosya, sonuclari_listele(dosya), {}, s));
    return p->pencere();
});

// The package of "Makineye — CypCut .lxds (aktif levha)": two part types,
// five copies, one turned and one mirrored.
pencere_resmi::Kayit plan_secici_lxds("plan_secici_lxds", [](pencere_resmi::Ortam& o) {
    auto klasor = o.tut(std::make_shared<GeciciKlasor>());
    const std::string dosya = (klasor->yol / "Sonuc1.lxds").string();
    Is is_;
    // The order counts: the first number of each copy on the sheet below is the index of its type,
    // 0 for "Flanş" and 1 for "Kare".
    is_.parca_ekle({geometriden_parca("Flanş", "", {{0, 0}, {400, 0}, {400, 200}, {0, 200}}, {}),
                    geometriden_parca("Kare", "", {{0, 0}, {150, 0}, {150, 150}, {0, 150}}, {})});
    // Each copy is type, angle, mirrored, x, y. The first "Flanş" is 400 wide and starts at x =
    // 10, so it ends at 410 and the second, at 420, leaves a gap of 10. The last copy is a "Kare"
    // turned by 30 and mirrored.
    const Levha l(0, 3000, 1500, {{0, 0, false, 10, 10}, {0, 0, false, 420, 10}, {0, 90, false, 1100, 10},
                                  {1, 0, false, 1200, 10}, {1, 30, true, 1500, 400}});
    // The package must be on disk before the listing below, which reads it back from the file and
    // not from is_ or l.
    atomik_yaz(dosya, paket_olustur(is_, l, nullptr, true, "lxds", "Sonuc1").bayt);
    PlanSeciciSecenegi s;
    s.kutular = sessiz_kutular();
    auto p = o.tut(YerlesimPenceresi::ac(o.y, ".", dosya, sonuclari_listele(dosya), {}, s));
    return p->pencere();
});

}  // namespace
