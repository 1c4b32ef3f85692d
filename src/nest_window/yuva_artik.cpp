// Remnant and skeleton commands of the nesting window: the automatic remnant
// path, the drawn remnant path and its clearing, remnant plates to stock and
// DXF, breaking the skeleton, and starting the manual break-line tools.
#include <cmath>
#include <fstream>

#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "dialogs/genel_diyaloglar.h"
#include "nest_window/cakisma_denetimi.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

namespace {

// Zero counts as not given: a missing, unreadable, non-finite or zero value yields `vars`. A
// "min_kenar" of 0 therefore becomes 10, while the fields without their own fallback stay at 0.
double sayi0(const Json& s, const char* k, double vars = 0.0) {
    const std::optional<double> v = as_number(s.value(k, Json()));
    return v && std::isfinite(*v) && *v != 0.0 ? *v : vars;
}

// Cancelling the Tk dialog and a failing call both give an empty string, which the export reads as
// "stock only, no files".
std::string klasor_sor_tk(NestPenceresi& n, const std::string& baslik) {
    try {
        return n.y.cagir("tk_chooseDirectory", "-parent", n.pen(), "-title", baslik).metin();
    } catch (const std::exception&) {
        return {};
    }
}

// Asks for the parameters, computes the paths for the active sheet or for all of them, and only
// then changes the job. Without a sheet, or with the dialog cancelled, it ends silently.
void _oto_artik(NestPenceresi& n) {
    if (!n.levha()) return;
    const std::optional<Json> s = yuva_diyalogu()(n, "oto_artik_yolu", n.is_->ayarlar, Json::object());
    if (!s) return;
    const std::string sekil = s->value("sekil", std::string("Çizgi"));
    const double marj = sayi0(*s, "marj"), bosluk = sayi0(*s, "plaka_boslugu"), min_kenar = sayi0(*s, "min_kenar", 10.0);
    const bool disaridan = truthy(s->value("disaridan", Json(false)));
    const bool maks = truthy(s->value("maks_alan", Json(true)));
    // Held as indices, so each sheet is looked up afresh after the undo step instead of through a
    // pointer taken before it.
    std::vector<std::size_t> hedef;
    if (s->value("_dugme", std::string()) == "tumu")
        for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i) hedef.push_back(i);
    else
        hedef.push_back(static_cast<std::size_t>(n.tv.aktif));
    // The paths are found first; a run that finds none leaves no undo step.
    std::vector<std::pair<std::size_t, Motor::ArtikYolu>> bulunan;
    for (std::size_t i : hedef)
        if (auto r = n.motor->artik_yolu(n.is_->levhalar[i], sekil, marj, bosluk, min_kenar, disaridan, maks))
            bulunan.emplace_back(i, std::move(*r));
    if (bulunan.empty()) {
        n.kutular.mesaj(n.pen_, "bilgi", "Otomatik artık yolu", "En az kenar mesafesinden büyük artık alan yok.");
        return;
    }
    // Taken before the first sheet is changed, so one undo covers the whole run. Sheets for which
    // no path was found are not in `bulunan` and keep their earlier remnant data.
    n._kaydet_geri();
    for (auto& [i, r] : bulunan) {
        Levha& l = n.is_->levhalar[i];
        l.artik_cizgileri_koy(std::move(r.cizgiler));
        // An earlier `artik_x` would still count as a remnant in `_artik_temizle`, so it goes when
        // the new lines and plates take its place.
        l.artik_x.reset();
        l.artik_plakalar = std::move(r.plakalar);
    }
    _yenile_hepsi(n, "Artık yolu (" + sekil + "): " + std::to_string(bulunan.size()) +
                         " yerleşimde oluşturuldu. Artık plakaları 'Artık plakaları dışa aktar' ile stoğa / dosyaya "
                         "alınabilir.");
}

// Changes nothing in the job itself, hence no undo step: it hands the parameters to the drawing
// tool, and the lines are added by `_artik_ciz_bitir`.
void _artik_ciz(NestPenceresi& n) {
    if (!n.levha()) return;
    const std::optional<Json> s = yuva_diyalogu()(n, "artik_cizim_param", n.is_->ayarlar, Json::object());
    if (!s) return;
    // Tool arguments are text in name and value pairs; 17 significant digits are enough to bring a
    // double back unchanged.
    komut_calistir(n, "_arac_baslat",
                   {"artik_ciz", "yakalama", g_bicimi(sayi0(*s, "yakalama"), 17), "mesafe",
                    g_bicimi(sayi0(*s, "parca_mesafe"), 17), "uc", g_bicimi(sayi0(*s, "uc_boslugu"), 17)});
    n.log("Artık yolu çiz: noktalara sol tıklayın (Shift: yatay / dikey / 45°); sağ tık veya Enter bitirir, Esc iptal.");
}

// The points of the finished path as x0 y0 x1 y1 …
void _artik_ciz_bitir(NestPenceresi& n, const KomutArg& a) {
    std::vector<Nokta> noktalar;
    // A single value left over at the end is ignored, but one unreadable number drops the whole
    // path before anything is changed.
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
        const auto x = sayi_oku_opt(a[i]), y = sayi_oku_opt(a[i + 1]);
        if (!x || !y) return;
        noktalar.push_back({*x, *y});
    }
    // One point makes no line; returning here also avoids an empty undo step.
    if (!n.levha() || noktalar.size() < 2) return;
    n._kaydet_geri();
    Levha& l = *n.levha_yaz();
    // Starts from the lines already there, so a drawn path adds to them. Each point is joined to
    // the next: three points give two lines, and the path is not closed.
    std::vector<Kesim_cizgisi> cizgiler = l.artik_cizgiler;
    for (std::size_t i = 0; i + 1 < noktalar.size(); ++i)
        cizgiler.push_back({noktalar[i].x, noktalar[i].y, noktalar[i + 1].x, noktalar[i + 1].y});
    l.artik_cizgileri_koy(std::move(cizgiler));
    n.log("Artık yolu: " + std::to_string(noktalar.size() - 1) + " çizgi eklendi.");
    n._degisiklik();
}

// "tumu" clears all sheets; any other scope means the active one. The check before the undo step
// keeps a click with nothing to clear from leaving one.
void _artik_temizle(NestPenceresi& n, const std::string& kapsam) {
    std::vector<Levha*> hedef;
    if (kapsam == "tumu")
        for (Levha& l : n.is_->levhalar) hedef.push_back(&l);
    else if (Levha* l = n.levha_yaz())
        hedef.push_back(l);
    // Example: a sheet whose single line is its roll cut-off has 1 line against 1 and counts as
    // bare; with 3 lines against 1 there is something to clear. An `artik_x` of 0 counts as none.
    bool var = false;
    // A roll sheet's cut-off is no remnant line: it stays.
    for (Levha* l : hedef)
        if (l->artik_cizgiler.size() > l->rulo_kesimi().size() || (l->artik_x && *l->artik_x != 0.0)) var = true;
    if (!var) return;
    n._kaydet_geri();
    for (Levha* l : hedef) {
        l->artik_cizgileri_koy({});
        l->artik_x.reset();
        // An empty list, where the export treats empty and unset alike.
        l->artik_plakalar = std::vector<std::pair<double, double>>{};
    }
    _yenile_hepsi(n, "Artık çizgileri temizlendi.");
}

// Whole millimetres for names. The range check comes before the cast, which would be undefined for
// NaN, infinity or huge values; these give "0". In the default rounding mode halves go to the even
// number: 2.5 gives "2", 3.5 gives "4".
std::string mm_tam(double v) {
    const double r = std::nearbyint(v);
    return std::to_string(static_cast<long long>(std::isfinite(r) && std::abs(r) < 1e15 ? r : 0.0));
}

// Adds the remnant plates of all sheets to the stock and, if a folder is chosen, writes a DXF for
// each. The stock part does not depend on the files: it goes through without a folder and after a
// write error.
void _artik_disa_aktar(NestPenceresi& n) {
    std::vector<std::size_t> levhalar;
    for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i)
        if (n.is_->levhalar[i].artik_plakalar && !n.is_->levhalar[i].artik_plakalar->empty()) levhalar.push_back(i);
    if (levhalar.empty()) {
        n.kutular.mesaj(n.pen_, "bilgi", "Artık plakaları dışa aktar", "Önce 'Otomatik artık yolu' ile artık oluşturun.");
        return;
    }
    const std::string klasor = klasor_sorusu()(n, "Artık plaka DXF klasörü");
    int sayi = 0;
    std::string hata;
    for (std::size_t i : levhalar) {
        for (const auto& [g, h] : *n.is_->levhalar[i].artik_plakalar) {
            // Only the name is rounded; the stock entry and the drawing keep the exact size. A
            // 1250.4 x 300 plate of the first sheet is written as "artik_1_1250x300.dxf".
            const std::string olcu = mm_tam(g) + "x" + mm_tam(h);
            n.is_->stoklar.emplace_back(artik_adi(olcu), g, h, 1, true);
            ++sayi;
            // Placed after the stock entry and the count, so skipping the file skips neither.
            if (klasor.empty() || !hata.empty()) continue;
            try {
                // A file of that name from an earlier export stays.
                _dxf_dikdortgen(bos_yol(klasordeki_dosya(klasor, "artik_" + std::to_string(i + 1) + "_" + olcu + ".dxf")),
                                g, h);
            } catch (const std::exception& e) {
                // The stock entries stay; the files stop at the first failure.
                hata = e.what();
            }
        }
    }
    // New stock is a change of the job.
    n.is_->degisti = true;
    n.is_->surum_artir();
    n._varsayilanlari_kaydet();
    komut_calistir(n, "_stok_ciz");
    n._tumunu_yenile();
    // Shown after the refresh, when the new stock is already in the lists.
    if (!hata.empty()) n.kutular.mesaj(n.pen_, "hata", "Hata", "DXF yazılamadı:\n" + hata);
    n.log(std::to_string(sayi) + " artık plaka stoğa eklendi" +
          (!klasor.empty() && hata.empty() ? " ve '" + klasor + "' klasörüne DXF olarak yazıldı." : "."));
}

// Works in two stages: the lines are computed from copies of the sheets, then written to the job
// after the undo step. Cancelling the dialog or a calculation that does not succeed leaves the job
// untouched.
void _iskelet_kir(NestPenceresi& n) {
    if (!n.levha()) return;
    const std::optional<Json> s = yuva_diyalogu()(n, "iskelet_kir", n.is_->ayarlar, Json::object());
    if (!s) return;
    std::vector<Levha*> hedef;
    if (s->value("_dugme", std::string()) == "tumu")
        for (Levha& l : n.is_->levhalar) hedef.push_back(&l);
    else
        hedef.push_back(n.levha_yaz());
    const bool bas_opt = truthy(s->value("bas_opt", Json(false)));
    // The margin drops to 0 only when both "kesme_cizgisi" and "bas_opt" are set; otherwise the
    // entered one holds.
    const double kenar = truthy(s->value("kesme_cizgisi", Json(false))) && bas_opt ? 0.0 : sayi0(*s, "kenar");
    // Decides how the two main numbers are read: as counts, or as spacings, where `yatay` takes
    // "aralik_y" and `dikey` takes "aralik_x".
    const bool adet = s->value("mod", std::string("Adet")) == "Adet";
    // Counts are limited to 0 through 1000000 and cut toward zero: 3.7 gives 3, -2 gives 0.
    auto tam = [&](const char* k) {
        const double v = sayi0(*s, k);
        return std::trunc(std::clamp(v, 0.0, 1e6));
    };
    // The lines keep clear of the outlines grown by the distance: sheets
    // of costly parts have theirs made on the worker. Nothing is changed
    // before all are made.
    const double yatay = adet ? tam("yatay") : sayi0(*s, "aralik_y"), dikey = adet ? tam("dikey") : sayi0(*s, "aralik_x");
    const double mesafe = sayi0(*s, "mesafe"), min_uz = sayi0(*s, "min_uz");
    // Shared ownership, captured by value: the calculation keeps its input and output alive by
    // itself and reads these copies, not the job's sheets.
    auto kopyalar = std::make_shared<std::vector<Levha>>();
    bool agir = false;
    for (Levha* l : hedef) {
        kopyalar->push_back(l->kopya());
        // One demanding sheet is enough to make the whole run count as heavy.
        agir = agir || arka_denetim_gerekir(*n.is_, *l);
    }
    auto cizgiler = std::make_shared<std::vector<Motor::Cizgiler>>();
    if (!n.motorla(agir, "İskelet çizgileri hesaplanıyor…",
                   [kopyalar, cizgiler, adet, yatay, dikey, mesafe, min_uz, kenar](Motor& m) {
                       for (const Levha& l : *kopyalar)
                           cizgiler->push_back(
                               m.iskelet_kir(l, adet ? "Adet" : "Aralık", yatay, dikey, mesafe, min_uz, kenar));
                   }))
        return;
    n._kaydet_geri();
    // The pointers are gathered again because the calculation and the undo step lie in between.
    // The same button choice gives the same order, so result `i` belongs to sheet `i`.
    hedef.clear();
    if (s->value("_dugme", std::string()) == "tumu")
        for (Levha& l : n.is_->levhalar) hedef.push_back(&l);
    else
        hedef.push_back(n.levha_yaz());
    long long toplam = 0;
    for (std::size_t i = 0; i < hedef.size() && i < cizgiler->size(); ++i) {
        Levha* l = hedef[i];
        if (!l) continue;
        Motor::Cizgiler c = std::move((*cizgiler)[i]);
        if (bas_opt && s->value("bas_yeri", std::string()) == "Ortadan yanlara") {
            const double cx = l->genislik / 2.0, cy = l->yukseklik / 2.0;
            // Turns a line round when its start lies farther from the sheet's centre than its end.
            // On a 100 x 100 sheet the line from (0, 0) to (50, 50) starts 70.7 away and ends at
            // 0, so it becomes (50, 50) to (0, 0).
            for (Kesim_cizgisi& k : c)
                if (std::hypot(k[0] - cx, k[1] - cy) > std::hypot(k[2] - cx, k[3] - cy)) k = {k[2], k[3], k[0], k[1]};
        }
        toplam += static_cast<long long>(c.size());
        // Replaces the sheet's earlier skeleton lines; an empty result removes them.
        l->iskelet = std::move(c);
    }
    const std::string katman = s->value("katman", std::string("En son kes"));
    // Set after the undo step, like the lines it belongs to.
    n.is_->ayarlar["iskelet_katman"] = katman;
    _yenile_hepsi(n, "İskelet kırıldı: " + std::to_string(toplam) + " kesim çizgisi (" + katman + ").");
}

// Only starts the tool with its parameters, so no undo step is taken here. The direction is
// "Dikey" unless the dialog gave another.
void _iskelet_elle(NestPenceresi& n) {
    if (!n.levha()) return;
    const std::optional<Json> s = yuva_diyalogu()(n, "iskelet_ciz_param", n.is_->ayarlar, Json::object());
    if (!s) return;
    komut_calistir(n, "_arac_baslat",
                   {"iskelet_ciz", "yon", s->value("elle_yon", std::string("Dikey")), "mesafe",
                    g_bicimi(sayi0(*s, "mesafe"), 17), "min_uz", g_bicimi(sayi0(*s, "min_uz"), 17)});
    n.log("Elle kırma çizgisi: sol tık yerleştirir, Shift yatay / dikey değiştirir, Esc bitirir.");
}

void _iskelet_sec_sil(NestPenceresi& n) {
    komut_calistir(n, "_arac_baslat", {"iskelet_sil"});
    n.log("Kırma çizgisi düzenle: silmek istediğiniz iskelet çizgisine tıklayın (Esc: bitir).");
}

}  // namespace

// Returns the stored function by reference: assigning to it replaces the folder dialog for later
// exports. Being a local static, it is ready at the first call whatever the order in which other
// statics are set up.
std::function<std::string(NestPenceresi& n, const std::string& baslik)>& klasor_sorusu() {
    static std::function<std::string(NestPenceresi&, const std::string&)> f = klasor_sor_tk;
    return f;
}

// Enters the commands by name in the window's table; a repeated call just sets the same entries
// again. Those that ignore their arguments get everything from the window and the dialogs.
void yuva_artik_komutlari_ekle() {
    auto& t = pencere_komutlari();
    t["_oto_artik"] = [](NestPenceresi& n, const KomutArg&) { _oto_artik(n); };
    t["_artik_ciz"] = [](NestPenceresi& n, const KomutArg&) { _artik_ciz(n); };
    t["_artik_ciz_bitir"] = [](NestPenceresi& n, const KomutArg& a) { _artik_ciz_bitir(n, a); };
    // Without an argument the scope is "gecerli", which clears the active sheet only.
    t["_artik_temizle"] = [](NestPenceresi& n, const KomutArg& a) { _artik_temizle(n, arg_metin(a, 0, "gecerli")); };
    t["_artik_disa_aktar"] = [](NestPenceresi& n, const KomutArg&) { _artik_disa_aktar(n); };
    t["_iskelet_kir"] = [](NestPenceresi& n, const KomutArg&) { _iskelet_kir(n); };
    t["_iskelet_elle"] = [](NestPenceresi& n, const KomutArg&) { _iskelet_elle(n); };
    t["_iskelet_sec_sil"] = [](NestPenceresi& n, const KomutArg&) { _iskelet_sec_sil(n); };
}

}  // namespace velmorak::nest
