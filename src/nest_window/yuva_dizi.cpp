// Array commands of the nesting window: the start copy check, the array
// settings, the array button, the copy limit, the array gap, the parametric
// array, the dynamic array's start, and the array builder with its common
// ending.
#include <cmath>

#include "core/dil.h"
#include "core/numbers.h"
#include "dialogs/yuva_diyaloglari.h"
#include "engine/nest_motor.h"
#include "engine/ortak_kenar_blok.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/tuval_mantik.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

// Builds the array straight into `l`, so the callers here hand it a trial copy. The start copy
// stays as cell (0, 0) of the table and is not among the added indices. A kept copy goes to the
// end of the list and a refused one is taken off again, so the added indices run on without gaps
// from the old size. With 5 copies on the sheet and two kept, they are 5 and 6. An index out of
// range adds nothing.
std::pair<std::vector<int>, std::map<std::pair<int, int>, int>> _dizi_kur(NestPenceresi& n, Levha& l, int idx, int satir,
                                                                         int sutun, double ara_x, double ara_y, int sx,
                                                                         int sy, std::optional<int> limit,
                                                                         const Json& coedge) {
    std::vector<int> eklenen;
    std::map<std::pair<int, int>, int> tablo{{{0, 0}, idx}};
    if (idx < 0 || static_cast<std::size_t>(idx) >= l.parcalar.size()) return {eklenen, tablo};
    // Taken by value, because push_back below may move the vector's storage and would leave a
    // reference dangling.
    const Yerlesim temel = l.parcalar[static_cast<std::size_t>(idx)];
    const auto [x0, y0, x1, y1] = n.motor->_gercek_kutu(temel);
    const double w = x1 - x0, h = y1 - y0;
    const double pay = n.motor->marj(l.stok_no);
    // Lets a copy stand exactly on the margin line although its sums carry rounding error.
    constexpr double TOL = 0.000001;
    // The default null value gives false here: no turning and no temporary group.
    const bool ortak = coedge.is_object() && !coedge.empty();
    for (int k = 0; k < satir; ++k)
        for (int j = 0; j < sutun; ++j) {
            if (k == 0 && j == 0) continue;
            Yerlesim yeni = temel.kopya();
            const std::string dondur = ortak ? coedge.value("dondur", std::string()) : std::string();
            // A chessboard pattern: cells (0, 1) and (1, 0) are turned, (1, 1) is not.
            if ((j + k) % 2 == 1 && (dondur == "180°" || dondur == "Ayna")) {
                if (dondur == "180°")
                    yeni.aci = floormod(yeni.aci + 180.0, 360.0);
                else
                    yeni.ayna = !yeni.ayna;
                // Turning or mirroring moves the real box, so the copy is shifted until its lower
                // corner is back at (x0, y0). The cell offset added later then means the same for
                // turned and unturned copies.
                const auto d = n.motor->_gercek_kutu(yeni);
                yeni.x += x0 - d[0];
                yeni.y += y0 - d[1];
            }
            // The limit counts kept copies without the start copy, so a refused cell uses up none
            // of it and a later cell may still take its place.
            if (limit && static_cast<int>(eklenen.size()) >= *limit) continue;
            // For example, a box 100 wide with gap 5 puts column 2 at dx = 210, or at -210 when sx
            // is -1.
            const double dx = sx * j * (w + ara_x), dy = sy * k * (h + ara_y);
            // The bounds test comes before the copy is appended, which spares cells outside the
            // sheet the costlier overlap test.
            if (x0 + dx < pay - TOL || y0 + dy < pay - TOL || x1 + dx > l.genislik - pay + TOL ||
                y1 + dy > l.yukseklik - pay + TOL)
                continue;
            yeni.x += dx;
            yeni.y += dy;
            // The overlap test looks copies up by their index in the sheet, so the candidate has
            // to be in the list before it can be tested.
            l.parcalar.push_back(yeni);
            const int yeni_idx = static_cast<int>(l.parcalar.size()) - 1;
            if (ortak) {
                // A group for the one check, so the copies may stand at the
                // co-edge gap.
                Json ind = Json::array({idx});
                for (int e : eklenen) ind.push_back(e);
                ind.push_back(yeni_idx);
                l.ortak_gruplar.push_back(Json{{"indeksler", ind}, {"bosluk", coedge.value("bosluk", 0.0)}, {"_gecici", true}});
            }
            const bool cakisti = !n.motor->cakisanlar(l, std::set<int>{yeni_idx}).empty();
            // The temporary group goes whatever the answer was, and before a refused copy is
            // removed, so no group is left naming an index that is gone.
            if (ortak) l.ortak_gruplar.pop_back();
            if (cakisti) {
                l.parcalar.pop_back();
                continue;
            }
            eklenen.push_back(yeni_idx);
            tablo[{k, j}] = yeni_idx;
        }
    return {eklenen, tablo};
}

namespace {

// The common gate of the array commands: exactly one selected copy, a valid index, prepared shapes
// and a type the engine can place. An empty answer means the caller just returns; a wrong
// selection and an unplaceable type have been reported by then.
std::optional<std::pair<Levha*, int>> _dizi_hazir(NestPenceresi& n) {
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.size() != 1) {
        n.kutular.mesaj(n.pen_, "bilgi", "Dizi", "Levhada dizinin başlangıcı olacak TEK bir parça seçin.");
        return std::nullopt;
    }
    const int idx = *n.tv.secili.begin();
    if (idx < 0 || static_cast<std::size_t>(idx) >= l->parcalar.size()) return std::nullopt;
    // An array checks every cell against the sheet: the bases of its costly
    // parts are made on the worker first.
    if (!n.sekilleri_hazirla(l)) return std::nullopt;
    // The sheet is fetched and the index tested again after the preparation, rather than relying
    // on the pointer from before it.
    l = n.levha_yaz();
    if (!l || static_cast<std::size_t>(idx) >= l->parcalar.size()) return std::nullopt;
    // A type the engine cannot place is set aside here as in the automatic run.
    if (const auto not_ = n.motor->yerlestirilemez_notu({l->parcalar[static_cast<std::size_t>(idx)].tur})) {
        n.kutular.mesaj(n.pen_, "uyari", "Dizi", *not_);
        return std::nullopt;
    }
    return std::pair{l, idx};
}

// Answers a reference into the job's settings and puts an empty object there when "dizi" is
// missing or of another type, so even a mere read can change the settings.
Json& dizi_ayari(NestPenceresi& n) {
    Json& a = n.is_->ayarlar;
    if (!a.contains("dizi") || !a["dizi"].is_object()) a["dizi"] = Json::object();
    return a["dizi"];
}

// false: cancelled; none: no limit; else the copies still to place.
std::optional<std::optional<int>> _dizi_limiti(NestPenceresi& n, int tur) {
    // Reads the stored mode, "Planlanan" by default. "Sor" asks the user and turns the answer into
    // one of the other two modes for this run, without storing it.
    std::string mod = dizi_ayari(n).value("adet_modu", std::string("Planlanan"));
    if (mod == "Sor") {
        const std::optional<bool> c = n.kutular.evet_hayir_iptal(
            n.pen_, "Dizi", "Planlanan adetle sınırlansın mı?\n(Evet: planlanan adet, Hayır: sınırsız)");
        if (!c) return std::nullopt;
        mod = *c ? "Planlanan" : "Sınırsız";
    }
    // Made in place: a copied empty optional<int> reads as uninitialised to GCC 12 at -O3.
    if (mod != "Planlanan") return std::optional<std::optional<int>>(std::in_place);
    const std::map<int, int> k = n.is_->kalanlar();
    const auto it = k.find(tur);
    const int kalan = it == k.end() ? 0 : std::max(0, it->second);
    // With 3 copies remaining the limit is 3. With none remaining the outer optional is still set
    // and the inner one empty, which means no limit, not a cancel; `_dizi_sonu` then raises the
    // planned quantity to match.
    return kalan > 0 ? std::optional<int>(kalan) : std::optional<int>();
}

// The gap between cells is the given value, or else the stored array gap, but never less than the
// job's part spacing: 1 with a spacing of 5 gives 5. A setting that is not a finite number counts
// as missing.
double _dizi_boslugu(NestPenceresi& n, std::optional<double> deger = std::nullopt) {
    if (!deger) {
        const std::optional<double> b = as_number(dizi_ayari(n).value("bosluk", Json(1.0)));
        if (b && std::isfinite(*b)) deger = *b;
    }
    const std::optional<double> ara = as_number(n.is_->ayarlar.value("parca_araligi", Json(0.0)));
    const double parca = ara && std::isfinite(*ara) ? *ara : 0.0;
    return deger ? std::max(*deger, parca) : parca;
}

// The array is built on a copy of the sheet first: an array that adds
// nothing leaves no undo step (not even an empty redo step).
void _dizi_sonu(NestPenceresi& n, Levha& l, int idx, const std::vector<int>& eklenen, const std::string& ad) {
    // Nothing was added, so the quantity and the selection stay as they were.
    if (eklenen.empty()) {
        n.log(ad + ": hiçbir kopya sığmadı.");
        n._degisiklik();
        return;
    }
    const int tur = l.parcalar[static_cast<std::size_t>(idx)].tur;
    // This counts the copies in the job, so `l` must be the job's own sheet with the new copies
    // already in it, not the trial copy.
    const std::vector<int> yer = n.is_->yerlesen_sayisi();
    Parca& p = *n.is_->parcalar[static_cast<std::size_t>(tur)];
    // An array may place more than was planned; the plan then follows. With 10 planned and 14
    // placed, the quantity becomes 14. It is never lowered here.
    if (static_cast<std::size_t>(tur) < yer.size() && yer[static_cast<std::size_t>(tur)] > p.adet) {
        n.log(p.ad + ": adet " + std::to_string(p.adet) + " → " + std::to_string(yer[static_cast<std::size_t>(tur)]) +
              " yapıldı (dizi).");
        p.adet = yer[static_cast<std::size_t>(tur)];
    }
    n.tv.secili = {idx};
    n.log(ad + ": " + std::to_string(eklenen.size()) + " kopya eklendi.");
    n._degisiklik();
}

// A row or column count from a dialog: 2.9 gives 2, 0 and -3 give 1, and a value that is no finite
// number gives 1. The upper bound of 10000 is applied before the cast, so the cast cannot
// overflow.
int tam_en_az_bir(const Json& v) {
    const std::optional<double> d = as_number(v);
    if (!d || !std::isfinite(*d)) return 1;
    return static_cast<int>(std::clamp(std::trunc(*d), 1.0, 10000.0));
}

// Asks for the settings, works out the grid, builds it on a trial copy and moves the new copies to
// the job's sheet. Cancelling either question leaves the sheet untouched.
void _parametrik_dizi(NestPenceresi& n) {
    auto hazir = _dizi_hazir(n);
    if (!hazir) return;
    int idx = hazir->second;
    const std::optional<Json> s = yuva_diyalogu()(n, "parametrik_dizi", n.is_->ayarlar,
                                                  Json{{"bosluk", n.is_->ayarlar.value("parca_araligi", Json(0.0))}});
    if (!s) return;
    // The dialog has run since the sheet was last fetched, so the sheet and the index are checked
    // anew.
    Levha* l = n.levha_yaz();
    if (!l || static_cast<std::size_t>(idx) >= l->parcalar.size()) return;
    const auto limit = _dizi_limiti(n, l->parcalar[static_cast<std::size_t>(idx)].tur);
    if (!limit) return;
    int satir = tam_en_az_bir(s->value("satir", Json(1)));
    int sutun = tam_en_az_bir(s->value("sutun", Json(1)));
    const std::optional<double> b = as_number(s->value("bosluk", Json()));
    const double g = _dizi_boslugu(n, b && std::isfinite(*b) ? b : std::nullopt);
    const std::string yon = s->value("yon", std::string("Sağa / yukarı"));
    const int sx = yon.find("Sola") != std::string::npos ? -1 : 1;
    const int sy = yon.find("aşağı") != std::string::npos ? -1 : 1;
    // Filling replaces the typed counts with as many cells as can start within the room left in
    // the chosen direction.
    if (truthy(s->value("doldur", Json(false)))) {
        const auto [x0, y0, x1, y1] = n.motor->_gercek_kutu(l->parcalar[static_cast<std::size_t>(idx)]);
        // Towards the right the room runs from the start copy's left edge to the sheet's end;
        // towards the left it runs from its right edge back to 0.
        const double yatay = sx > 0 ? l->genislik - x0 : x1;
        const double dikey = sy > 0 ? l->yukseklik - y0 : y1;
        auto say = [](double oda, double adim) {
            // This may count one cell too many, which `_dizi_kur` drops. A box 100 wide with gap 5
            // at x0 = 10 on a 1000 sheet has room 990, so floor(990 / 105) + 1 = 10 columns; the
            // tenth would span 955 to 1055. A step of zero or less gives one cell.
            const double v = adim > 0 ? std::floor(oda / adim) + 1 : 1;
            return static_cast<int>(std::clamp(v, 1.0, 10000.0));
        };
        sutun = say(yatay, x1 - x0 + g);
        satir = say(dikey, y1 - y0 + g);
    }
    Levha deneme = l->kopya();
    const auto sonuc = _dizi_kur(n, deneme, idx, satir, sutun, g, g, sx, sy, *limit);
    if (!sonuc.first.empty()) {
        // The undo state is saved before the sheet changes and just when there is something to
        // add; the sheet is fetched again after it.
        n._kaydet_geri();
        l = n.levha_yaz();
        for (int i : sonuc.first) l->parcalar.push_back(deneme.parcalar[static_cast<std::size_t>(i)]);
    }
    _dizi_sonu(n, *l, idx, sonuc.first, "Parametrik dizi");
}

// Places nothing itself: it starts the canvas tool with the start index, the gap and the limit as
// text arguments.
void _dinamik_dizi(NestPenceresi& n) {
    auto hazir = _dizi_hazir(n);
    if (!hazir) return;
    const auto [l, idx] = *hazir;
    const auto limit = _dizi_limiti(n, l->parcalar[static_cast<std::size_t>(idx)].tur);
    if (!limit) return;
    // Seventeen significant digits are enough for a double to come back unchanged from text.
    KomutArg a{"dizi_dinamik", "idx", std::to_string(idx), "bosluk", g_bicimi(_dizi_boslugu(n), 17)};
    // Without a limit the "limit" argument is left out altogether.
    if (*limit) {
        a.push_back("limit");
        a.push_back(std::to_string(**limit));
    }
    komut_calistir(n, "_arac_baslat", a);
    n.log("Dinamik dizi: fareyi (basmadan) gezdirin — dizi parçadan imlece kadar canlı görünür; sol tık: oluştur (yalnız "
          "yeşiller), Esc / sağ tık: iptal.");
}

// Checks the selection before opening the dialog, so the user does not fill it in for nothing. The
// chosen command repeats the check, and any style other than "Dinamik" leads to the parametric
// array.
void _dizi_komut(NestPenceresi& n) {
    if (!_dizi_hazir(n)) return;
    const std::optional<Json> s = yuva_diyalogu()(n, "dizi_yuva", n.is_->ayarlar, Json::object());
    if (!s) return;
    if (s->value("stil", std::string()) == "Dinamik")
        _dinamik_dizi(n);
    else
        _parametrik_dizi(n);
}

// Unlike `tam_en_az_bir` this keeps the sign: -3.7 gives -3, while 0 or no finite number gives 1.
// The signed counts go to the engine for general shapes; the rectangle path raises them to at
// least 1.
int tam_bos_bir(const Json& v) {
    const std::optional<double> d = as_number(v);
    if (!d || !std::isfinite(*d) || *d == 0.0) return 1;
    return static_cast<int>(std::clamp(std::trunc(*d), -10000.0, 10000.0));
}

// The interface variable and the plain flag hold the same state and are set together.
void yol_goster_ac(NestPenceresi& n) {
    n.yol_goster_var.ata(true);
    n.yol_goster = true;
}

// Takes one of two ways. A rectangle is laid out here by `_dizi_kur` and its groups are written
// below; any other shape goes to the engine. Both work on a trial copy and end in `_dizi_sonu`.
void _coedge_dizisi(NestPenceresi& n) {
    auto hazir = _dizi_hazir(n);
    if (!hazir) return;
    const int idx = hazir->second;
    // A copy already in a group is turned away before the dialog opens.
    for (const Json& g : hazir->first->ortak_gruplar)
        for (int i : grup_indeksleri(g))
            if (i == idx) {
                n.kutular.mesaj(n.pen_, "bilgi", "Co-edge dizisi", "Bu parça zaten bir co-edge grubunda.");
                return;
            }
    const std::optional<Json> s = yuva_diyalogu()(n, "coedge_dizi", n.is_->ayarlar, Json::object());
    if (!s || !s->is_object() || s->empty()) return;
    Levha* l = n.levha_yaz();
    if (!l || static_cast<std::size_t>(idx) >= l->parcalar.size()) return;
    const bool mikro = truthy(s->value("mikro", Json(false)));
    const std::optional<double> ma = as_number(s->value("mikro_adet", Json()));
    // The count is 0 unless micro-joints are switched on, whatever number the dialog holds.
    const int mikro_adet = mikro && ma && std::isfinite(*ma) ? static_cast<int>(std::clamp(*ma, 0.0, 1000.0)) : 0;
    const std::optional<double> mb = as_number(s->value("mikro_boyut", Json()));
    const double mikro_boyut = mb && std::isfinite(*mb) && *mb != 0.0 ? *mb : 0.5;
    const int satir = tam_bos_bir(s->value("satir", Json()));
    const int sutun = tam_bos_bir(s->value("sutun", Json()));
    if (!dikdortgen_mi(*n.motor, l->parcalar[static_cast<std::size_t>(idx)])) {
        // Any shape: the engine pairs the copy with a mate; an error leaves
        // the sheet as it was (the engine works on a trial copy here).
        Levha deneme = l->kopya();
        const auto [eklenen, hata] =
            genel_coedge_dizisi(*n.motor, deneme, idx, satir, sutun, std::nullopt, mikro_adet, mikro_boyut);
        if (hata) {
            n.kutular.mesaj(n.pen_, "uyari", "Co-edge dizisi", *hata);
            n._degisiklik();
            return;
        }
        // Saved after the engine has succeeded, so an error leaves no undo step behind.
        n._kaydet_geri();
        l = n.levha_yaz();
        *l = std::move(deneme);
        yol_goster_ac(n);
        _dizi_sonu(n, *l, idx, eklenen, "Co-edge dizisi (her şekil, çift çift)");
        return;
    }
    const int sat = std::max(1, satir), sut = std::max(1, sutun);
    // A single cell has no neighbour to share an edge with.
    if (sat * sut < 2) return;
    const double cb = coedge_boslugu(*n.motor);
    const std::optional<double> pa = as_number(n.is_->ayarlar.value("parca_araligi", Json(0.0)));
    const double parca = pa && std::isfinite(*pa) ? *pa : 0.0;
    const std::string yon = s->value("yon", std::string("İkisi"));
    // Copies side by side share vertical edges, so "Dikey" closes the gap between columns to the
    // co-edge gap and "Yatay" the one between rows. The other direction keeps the part spacing;
    // "İkisi" closes both.
    const double ax = yon == "İkisi" || yon == "Dikey" ? cb : parca;
    const double ay = yon == "İkisi" || yon == "Yatay" ? cb : parca;
    Levha deneme = l->kopya();
    const auto [eklenen, tablo] = _dizi_kur(n, deneme, idx, sat, sut, ax, ay, 1, 1, std::nullopt,
                                            Json{{"bosluk", cb}, {"dondur", s->value("dondur", std::string())}});
    if (eklenen.empty()) {
        _dizi_sonu(n, *l, idx, eklenen, "Co-edge dizisi");
        return;
    }
    n._kaydet_geri();
    l = n.levha_yaz();
    // The new copies are appended in the order of the trial, onto a list of the same length, so
    // the indices in `tablo` hold for the job's sheet too. The groups below rely on that.
    for (int i : eklenen) l->parcalar.push_back(deneme.parcalar[static_cast<std::size_t>(i)]);
    const Json kesim = s->value("kesim_tipi", Json("C tipi"));
    const std::string grup_tipi = dialogs::coedge_plan_tipi(kesim);
    // Writes one common-edge group for the given cells. Cells that were not placed are absent from
    // `tablo` and skipped, and fewer than two left make no group. Indices and boxes are added in
    // step, so entry i of one belongs to entry i of the other.
    auto grup = [&](const std::vector<std::pair<int, int>>& hucreler) {
        Json ind = Json::array(), kutular = Json::array();
        for (const auto& h : hucreler)
            if (auto it = tablo.find(h); it != tablo.end()) {
                ind.push_back(it->second);
                const auto k = n.motor->_gercek_kutu(l->parcalar[static_cast<std::size_t>(it->second)]);
                kutular.push_back(Json::array({k[0], k[1], k[2], k[3]}));
            }
        if (ind.size() < 2) return;
        l->ortak_gruplar.push_back(Json{{"indeksler", ind}, {"hucreler", kutular}, {"bosluk", cb},
                                        {"kesim_tipi", grup_tipi}, {"mikro_adet", mikro_adet},
                                        {"mikro_boyut", mikro_boyut}, {"dizi_tipi", kesim}});
    };
    auto satir_hucreleri = [&](int k) {
        std::vector<std::pair<int, int>> h;
        for (int j = 0; j < sut; ++j) h.emplace_back(k, j);
        return h;
    };
    // With shared horizontal edges a group is a column: the cells stacked above each other.
    if (yon == "Yatay") {
        for (int j = 0; j < sut; ++j) {
            std::vector<std::pair<int, int>> h;
            for (int k = 0; k < sat; ++k) h.emplace_back(k, j);
            grup(h);
        }
    } else if (yon == "İkisi" && static_cast<int>(tablo.size()) == sat * sut) {
        std::vector<std::pair<int, int>> h;
        for (int k = 0; k < sat; ++k)
            for (int j = 0; j < sut; ++j) h.emplace_back(k, j);
        grup(h);
    } else {
        // Rows serve "Dikey" and also "İkisi" when a cell was refused. A 2 × 3 array with one cell
        // missing has 5 table entries instead of 6, so it becomes a row of three and a row of two
        // rather than one group.
        for (int k = 0; k < sat; ++k) grup(satir_hucreleri(k));
    }
    // This changes a setting of the whole job, not just of the new groups.
    if (truthy(s->value("ortak_son", Json(false)))) n.is_->ayarlar["coedge_kesim_tipi"] = "Ortak kenar önce";
    yol_goster_ac(n);
    _dizi_sonu(n, *l, idx, eklenen,
               t("Co-edge dizisi") + " (" + (kesim.is_string() ? t(kesim.get<std::string>()) : kesim.dump()) + ")");
}

// Turns (or resets) the selected copies about the centre of their boxes.
template <class F>
void secili_dondur(NestPenceresi& n, F&& yeni_poz) {
    // `yeni_poz` changes a copy's angle or mirroring and answers whether it did; on false the copy
    // is left alone.
    Levha* l = n.levha_yaz();
    if (!l || n.tv.secili.empty()) return;
    n._kaydet_geri();
    l = n.levha_yaz();
    bool dagitildi = false;
    for (int i : n.tv.secili) {
        if (i < 0 || static_cast<std::size_t>(i) >= l->parcalar.size()) continue;
        Yerlesim& q = l->parcalar[static_cast<std::size_t>(i)];
        const auto k0 = n.motor->_gercek_kutu(q);
        if (!yeni_poz(q)) continue;
        // Groups are dissolved once, at the first copy that really changes, so a run that changes
        // nothing keeps them.
        if (!dagitildi) {
            if (gruplari_dagit(*l, n.tv.secili)) n.log("Ortak kenar grubu çözüldü.");
            dagitildi = true;
        }
        const auto k1 = n.motor->_gercek_kutu(q);
        // Puts the box centre back where it was. A 100 × 40 box centred at (50, 20) that lands
        // centred at (-20, 50) after a quarter turn is shifted by (70, -30).
        q.x += (k0[0] + k0[2]) / 2 - (k1[0] + k1[2]) / 2;
        q.y += (k0[1] + k0[3]) / 2 - (k1[1] + k1[3]) / 2;
    }
    komut_calistir(n, "_sonra_duzelt");
    if (!komut_var("_sonra_duzelt")) n._degisiklik();
}

void _aci_sifirla(NestPenceresi& n) {
    // A part riding on the cursor is the one meant, whichever way the
    // command came (the key "0", the bottom bar, the command search).
    if (n.tuval_etkilesimi && n.tuval_etkilesimi->_yapisik_dondur(0, std::nullopt, false, true)) return;
    // The callback answers true even for a copy already at angle 0, so its groups are dissolved as
    // well.
    secili_dondur(n, [](Yerlesim& q) {
        q.aci = 0.0;
        q.ayna = false;
        return true;
    });
}

// Turns a copy by the smallest angle that makes its longest outline edge horizontal or vertical.
void _hizali_dondur(NestPenceresi& n) {
    secili_dondur(n, [&n](Yerlesim& q) {
        if (q.tur < 0 || static_cast<std::size_t>(q.tur) >= n.is_->parcalar.size()) return false;
        const Nokta_listesi d = donustur(n.is_->parcalar[static_cast<std::size_t>(q.tur)]->dis, q.aci, q.x, q.y, q.ayna);
        if (d.size() < 2) return false;
        std::size_t en = 0;
        double en_uz = -1.0;
        // The modulo closes the outline from the last point to the first; of equally long edges
        // the first one wins.
        for (std::size_t j = 0; j < d.size(); ++j) {
            const Nokta a = d[j], b = d[(j + 1) % d.size()];
            const double u = std::hypot(b.x - a.x, b.y - a.y);
            if (u > en_uz) {
                en_uz = u;
                en = j;
            }
        }
        const Nokta a = d[en], b = d[(en + 1) % d.size()];
        const double teta = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI;
        // Gives the turn to the nearest multiple of 90°, between -45 and 45: an edge at 30° gives
        // -30, one at 60° gives +30.
        const double delta = -(floormod(teta + 45.0, 90.0) - 45.0);
        // An edge already in line reports no change, which keeps the copy's groups.
        if (std::abs(delta) < 1e-6) return false;
        q.aci = floormod(q.aci + delta, 360.0);
        return true;
    });
}

}  // namespace

// The keys must match the names by which `komut_calistir` calls the commands. Inside this function
// the local `t` hides the translation function `t`.
void yuva_dizi_komutlari_ekle() {
    auto& t = pencere_komutlari();
    t["_aci_sifirla"] = [](NestPenceresi& n, const KomutArg&) { _aci_sifirla(n); };
    t["_hizali_dondur"] = [](NestPenceresi& n, const KomutArg&) { _hizali_dondur(n); };
    t["_dizi_ayarlari"] = [](NestPenceresi& n, const KomutArg&) {
        // The dialog gets the job's settings to write into; its answer is not needed here.
        yuva_diyalogu()(n, "dizi_ayarlari", n.is_->ayarlar, Json::object());
    };
    t["_dizi_komut"] = [](NestPenceresi& n, const KomutArg&) { _dizi_komut(n); };
    t["_parametrik_dizi"] = [](NestPenceresi& n, const KomutArg&) { _parametrik_dizi(n); };
    t["_dinamik_dizi"] = [](NestPenceresi& n, const KomutArg&) { _dinamik_dizi(n); };
    t["_coedge_dizisi"] = [](NestPenceresi& n, const KomutArg&) { _coedge_dizisi(n); };
}

}  // namespace velmorak::nest
