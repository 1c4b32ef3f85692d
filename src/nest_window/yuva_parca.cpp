// Part-list commands of the nesting window: the part types of a scope,
// planned quantities and kerf of unnested part types in bulk, finding a
// part type's sheets, name labels, the starting angle and the snap radius,
// saving part types as R12 DXF files and the automatic splitting of a large
// part type into pieces (grid cells or ring slices, cut with Clipper).
#include <algorithm>
#include <cmath>
#include <numbers>

#include <clipper.hpp>

#include "cam/nest_cikti.h"
#include "core/dil.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/yazilan_sayi.h"
#include "dialogs/parca_listesi_diyaloglari.h"
#include "nest_window/gorunum.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/paneller.h"
#include "nest_window/yuva_bilgi.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest {

namespace CL = ClipperLib;

// ------------------------------------------------------------ splitting

namespace {

constexpr double BOLME_OLCEK = 1000.0;  // mm -> Clipper units of 0.001 mm

CL::Path tamsayi_yol(const Nokta_listesi& n) {
    CL::Path p;
    for (const Nokta& q : n)
        p.push_back({static_cast<CL::cInt>(std::trunc(q.x * BOLME_OLCEK)),
                     static_cast<CL::cInt>(std::trunc(q.y * BOLME_OLCEK))});
    return p;
}

// The scale is a double, so the division keeps the fraction: 12345 comes back as 12.345.
Nokta_listesi mm_yol(const CL::Path& p) {
    Nokta_listesi n;
    for (const CL::IntPoint& q : p) n.push_back({q.X / BOLME_OLCEK, q.Y / BOLME_OLCEK});
    return n;
}

// Shoelace sum; the modulo closes the contour, so the first point need not be repeated at the end.
// The result is positive when the points run counter-clockwise with y upwards: (0,0), (2,0),
// (2,1), (0,1) gives 2. An empty list gives 0.
double isaretli_alan(const Nokta_listesi& n) {
    double a = 0.0;
    for (std::size_t i = 0, m = n.size(); i < m; ++i) a += n[i].x * n[(i + 1) % m].y - n[(i + 1) % m].x * n[i].y;
    return a / 2.0;
}

// Clipper's tree alternates between outer contours and holes. Each outer contour becomes one piece
// with its direct holes.
void agactan(const CL::PolyNode& dugum, std::vector<Parcacik>& cikti) {
    for (const CL::PolyNode* c : dugum.Childs) {
        if (c->IsHole()) continue;
        Parcacik p;
        p.dis = mm_yol(c->Contour);
        for (const CL::PolyNode* h : c->Childs)
            if (h->IsHole()) p.delikler.push_back(mm_yol(h->Contour));
        cikti.push_back(std::move(p));
        // A hole can hold islands, which are pieces of their own; calling this again with the hole
        // as the parent node collects them.
        for (const CL::PolyNode* h : c->Childs) agactan(*h, cikti);
    }
}

// Returns min x, min y, max x, max y. An empty contour gives four zeros, which the callers read as
// a part without width: _izgara_bol finds a single cell and halka_mi answers false.
std::array<double, 4> kutu(const Nokta_listesi& n) {
    std::array<double, 4> k{0, 0, 0, 0};
    if (n.empty()) return k;
    k = {n[0].x, n[0].y, n[0].x, n[0].y};
    for (const Nokta& q : n) {
        k[0] = std::min(k[0], q.x);
        k[1] = std::min(k[1], q.y);
        k[2] = std::max(k[2], q.x);
        k[3] = std::max(k[3], q.y);
    }
    return k;
}

}  // namespace

// Net area in mm²: the outline less its holes. Absolute values make the direction of the contours
// irrelevant: a 10 x 10 square with a 2 x 2 hole gives 96.
double parcacik_alani(const Parcacik& p) {
    double a = std::abs(isaretli_alan(p.dis));
    for (const auto& h : p.delikler) a -= std::abs(isaretli_alan(h));
    return a;
}

// Intersects the whole part with each cutter in turn. The pieces come out in cutter order, and one
// cutter can give none, one or several, for example when a cell crosses both arms of a U shape.
// Cutters that overlap would give overlapping pieces, so the callers build them edge to edge.
std::vector<Parcacik> _kes(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler,
                           const std::vector<Nokta_listesi>& kesiciler) {
    CL::Paths konu{tamsayi_yol(dis)};
    for (const auto& h : delikler) konu.push_back(tamsayi_yol(h));
    std::vector<Parcacik> sonuc;
    for (const Nokta_listesi& k : kesiciler) {
        // A Clipper object keeps the paths added to it, so each cutter needs a new one; otherwise
        // the earlier cutters would still belong to the clip area.
        CL::Clipper c;
        // Clipper refuses a closed path that has too few distinct points. The exception ends the
        // whole split, and _oto_bolme shows it before the part list has been touched.
        if (!c.AddPaths(konu, CL::ptSubject, true) || !c.AddPath(tamsayi_yol(k), CL::ptClip, true))
            throw DegerHatasi("Parça bu kesicilerle bölünemedi (geçersiz kontur).");
        CL::PolyTree agac;
        // Outline and holes go in as one subject. Under the even-odd rule a point inside a hole
        // lies within two contours and so counts as outside, whichever way the hole is drawn.
        // Non-zero lets a cutter run in either direction.
        c.Execute(CL::ctIntersection, agac, CL::pftEvenOdd, CL::pftNonZero);
        std::vector<Parcacik> ciftler;
        agactan(agac, ciftler);
        for (Parcacik& p : ciftler) {
            const double A = isaretli_alan(p.dis);
            // Drops slivers whose outer contour encloses less than 1 mm², such as the threads left
            // where a cut runs along an edge. Holes are not subtracted for this test.
            if (std::abs(A) < 1.0) continue;
            // Every piece leaves with its outline counter-clockwise (positive area) and its holes
            // clockwise (negative area).
            if (A < 0) std::reverse(p.dis.begin(), p.dis.end());
            for (auto& h : p.delikler)
                if (isaretli_alan(h) > 0) std::reverse(h.begin(), h.end());
            sonuc.push_back(std::move(p));
        }
    }
    return sonuc;
}

// Cuts the bounding box into equal cells no larger than gmax by hmax. A limit of 0 or less leaves
// that axis whole. The limit is not used as the cell size: a width of 2500 with gmax 1000 gives
// ceil(2.5) = 3 cells of 833.3 mm, so no narrow strip is left at the end.
std::vector<Parcacik> _izgara_bol(const Nokta_listesi& dis, const std::vector<Nokta_listesi>& delikler, double gmax,
                                  double hmax) {
    const auto [x0, y0, x1, y1] = kutu(dis);
    const int nx = gmax > 0 ? std::max(1, static_cast<int>(std::ceil((x1 - x0) / gmax))) : 1;
    const int ny = hmax > 0 ? std::max(1, static_cast<int>(std::ceil((y1 - y0) / hmax))) : 1;
    // A single cell would cut nothing; the empty result tells the caller that the part stays as it
    // is.
    if (nx * ny < 2) return {};
    const double cw = (x1 - x0) / nx, ch = (y1 - y0) / ny;
    std::vector<Nokta_listesi> hucreler;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // Cells on the border reach 1 mm beyond the box, so the part's own edge lies well
            // inside the cutter and truncation cannot shave it. Inner borders are not widened:
            // both neighbours compute them with the same expression, so the cells meet without gap
            // or overlap.
            const double sol = x0 + i * cw - (i == 0 ? 1.0 : 0.0);
            const double sag = x0 + (i + 1) * cw + (i == nx - 1 ? 1.0 : 0.0);
            const double alt = y0 + j * ch - (j == 0 ? 1.0 : 0.0);
            const double ust = y0 + (j + 1) * ch + (j == ny - 1 ? 1.0 : 0.0);
            hucreler.push_back({{sol, alt}, {sag, alt}, {sag, ust}, {sol, ust}});
        }
    return _kes(dis, delikler, hucreler);
}

namespace {

// Cuts the part into n pie slices around the centre of its bounding box. R is the longer side of
// the box, about twice the distance needed, so the straight chords of the arc still pass outside
// the part. With n = 2 a chord spans 11.25° and comes no nearer than 0.995 R, while the corners of
// the box are at most 0.707 R away.
std::vector<Parcacik> halka_bol(const Parca& p, int n) {
    const auto [x0, y0, x1, y1] = kutu(p.dis);
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, R = std::max(x1 - x0, y1 - y0);
    std::vector<Nokta_listesi> dilimler;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2.0 * std::numbers::pi * i / n, a1 = 2.0 * std::numbers::pi * (i + 1) / n;
        Nokta_listesi d{{cx, cy}};
        // Seventeen points for sixteen steps: both end angles are included, so a slice ends on the
        // same ray on which the next one starts.
        for (int k = 0; k <= 16; ++k) {
            const double a = a0 + (a1 - a0) * k / 16.0;
            d.push_back({cx + R * std::cos(a), cy + R * std::sin(a)});
        }
        dilimler.push_back(std::move(d));
    }
    return _kes(p.dis, p.delikler, dilimler);
}

// Decides whether the part is a round plate with a hole; _oto_bolme passes the answer to its
// dialog. The box sides may differ by 3 % and the outline's area by 3 % from the circle of
// diameter w. A 100 mm square passes the first test but has 10000 mm² against 7854, so it fails
// the second. Any hole counts, centred or not.
bool halka_mi(const Parca& p) {
    const auto [x0, y0, x1, y1] = kutu(p.dis);
    const double w = x1 - x0, h = y1 - y0;
    if (w == 0.0 || std::abs(w - h) / w > 0.03) return false;
    const double C = std::numbers::pi * (w / 2) * (w / 2);
    return std::abs(std::abs(isaretli_alan(p.dis)) - C) / C < 0.03 && !p.delikler.empty();
}

// ------------------------------------------------------------ helpers

bool tur_gecerli(const NestPenceresi& n, int t) {
    // Commands can bring an index typed as text, or -1 for no part type, so both ends are tested
    // before a lookup in the part list.
    return t >= 0 && static_cast<std::size_t>(t) < n.is_->parcalar.size();
}

void bilgi(NestPenceresi& n, const std::string& baslik, const std::string& metin) {
    n.kutular.mesaj(n.pen_, "bilgi", baslik, metin);
}

// A missing value, one that is not a number, and an infinite or NaN one all give the fallback.
double sayi_ya_da(const Json& v, double vars) {
    const std::optional<double> d = as_number(v);
    return d && std::isfinite(*d) ? *d : vars;
}

// The dialogs of this file go through the group's dialog seam too, by
// name; `ek` carries whether a current part type exists.
std::optional<Json> parca_diyalogu(NestPenceresi& n, const std::string& ad, bool gecerli_var) {
    return yuva_diyalogu()(n, ad, n.is_->ayarlar, Json{{"gecerli_var", gecerli_var}});
}

}  // namespace

// Turns a dialog's scope into part type indices. "gecerli" is the current type, or the list's
// selection when there is none; "secili" is the selection, or the current type when that is empty;
// any other text means all types. A given t is passed on unchecked, so callers test each index
// with tur_gecerli.
std::set<int> _kapsam_turleri(const NestPenceresi& n, const std::string& kapsam, std::optional<int> t) {
    if (kapsam == "gecerli") return t ? std::set<int>{*t} : n.liste_secili;
    if (kapsam == "secili") {
        std::set<int> s = _secili_turler(n);
        if (s.empty() && t) s.insert(*t);
        return s;
    }
    std::set<int> hepsi;
    for (std::size_t i = 0; i < n.is_->parcalar.size(); ++i) hepsi.insert(static_cast<int>(i));
    return hepsi;
}

namespace {

// Call this after part types have been removed or added: the selections hold indices that may now
// point at another part, so they are emptied before the engine refreshes and the change is
// announced.
void liste_temizle_sonrasi(NestPenceresi& n) {
    n.tv.kontur.bosalt();
    n.liste_secili.clear();
    n.liste_isaretli.clear();
    n.tv.secili.clear();
    n._onbellekleri_bosalt();
    n.motor->yenile();
    n._degisiklik();
}

void _adet_degistir(NestPenceresi& n, std::optional<int> t) {
    const std::optional<Json> s = parca_diyalogu(n, "adet_degistir", t.has_value());
    if (!s) return;
    const std::optional<double> k = as_number(s->value("deger", Json()));
    if (!k || !std::isfinite(*k)) return;
    const std::set<int> turler = _kapsam_turleri(n, s->value("kapsam", std::string("secili")), t);
    if (turler.empty()) return;
    const std::string islem = s->value("islem", std::string("Artır"));
    // The undo snapshot is taken after the last early return, so a cancelled dialog or an empty
    // scope leaves no undo step behind, and before the first quantity changes.
    n._kaydet_geri();
    for (int i : turler) {
        if (!tur_gecerli(n, i)) continue;
        Parca& p = *n.is_->parcalar[static_cast<std::size_t>(i)];
        const double a = p.adet;
        // Division by zero keeps the old quantity, and an operation other than these four sets the
        // quantity to the number itself.
        double v = islem == "Artır" ? a + *k
                 : islem == "Azalt" ? a - *k
                 : islem == "Çarp"  ? a * *k
                 : islem == "Böl"   ? (*k == 0.0 ? a : a / *k)
                                    : *k;
        // The arithmetic runs in double and is limited to 0..1e9 before the cast, so a large
        // product cannot overflow int. Halves go to the even number under the default rounding
        // mode: 7 / 2 = 3.5 gives 4, but 5 / 2 = 2.5 gives 2.
        v = std::clamp(std::nearbyint(v), 0.0, 1e9);
        p.adet = static_cast<int>(v);
    }
    n.log(std::to_string(turler.size()) + " parçanın adedi değişti (" + islem + " " + g_bicimi(*k) + ").");
    n._degisiklik();
}

void _telafi_degistir(NestPenceresi& n, std::optional<int> t) {
    const std::optional<Json> s = parca_diyalogu(n, "telafi_degistir", t.has_value());
    if (!s) return;
    const std::vector<int> yerlesen = n.is_->yerlesen_sayisi();
    std::vector<int> hedef;
    // Only types without a placed copy are taken, since a new kerf would no longer match copies
    // already nested. The count list may be shorter than the part list; a type beyond its end
    // counts as not placed.
    for (int i : _kapsam_turleri(n, s->value("kapsam", std::string("secili")), t))
        if (tur_gecerli(n, i) && (static_cast<std::size_t>(i) >= yerlesen.size() || yerlesen[static_cast<std::size_t>(i)] == 0))
            hedef.push_back(i);
    if (hedef.empty()) {
        bilgi(n, "Telafi", "Kapsamda dizilmemiş parça yok.");
        return;
    }
    n._kaydet_geri();
    for (int i : hedef) {
        Parca& p = *n.is_->parcalar[static_cast<std::size_t>(i)];
        // The keys below can only be set on a JSON object, so a missing or different value is
        // replaced first. Existing objects keep their other keys.
        if (!p.teknik || !p.teknik->is_object()) p.teknik = Json::object();
        (*p.teknik)["kerf_dis"] = sayi_ya_da(s->value("kerf_dis", Json()), 0.0);
        (*p.teknik)["kerf_ic"] = sayi_ya_da(s->value("kerf_ic", Json()), 0.0);
        p.teknik->erase("kerf_aktif");
    }
    n.log(std::to_string(hedef.size()) + " dizilmemiş parçanın telafi değeri değişti (telafi açıksa bu değer kullanılır).");
    n.motor->yenile();
    n._degisiklik();
}

// Logs on which sheets the type lies and how often, goes to the first of them and selects its
// copies there. Sheets are numbered from 1 in the log: index 0 with three copies reads "Yerleşim 1
// ×3".
void _levhayi_bul(NestPenceresi& n, int t) {
    if (!tur_gecerli(n, t)) return;
    std::vector<std::pair<int, int>> bulunan;
    for (std::size_t i = 0; i < n.is_->levhalar.size(); ++i) {
        int say = 0;
        for (const Yerlesim& y : n.is_->levhalar[i].parcalar) say += y.tur == t;
        if (say > 0) bulunan.emplace_back(static_cast<int>(i), say);
    }
    const std::string ad = n.is_->parcalar[static_cast<std::size_t>(t)]->ad;
    if (bulunan.empty()) {
        n.log(ad + ": hiçbir yerleşimde yok.");
        return;
    }
    std::string metin;
    for (const auto& [i, say] : bulunan)
        metin += (metin.empty() ? "" : ", ") + std::string("Yerleşim ") + std::to_string(i + 1) + " ×" + std::to_string(say);
    n.log(ad + ": " + metin);
    // With the right panel present, the panel switches the sheet itself; without it, the active
    // index is set here and the window is refreshed.
    if (SagPanel* sp = sag_paneli(n)) {
        sp->_levhaya_gec(bulunan[0].first);
    } else {
        n.tv.aktif = bulunan[0].first;
        n._tumunu_yenile(true);
    }
    // This must follow the switch: the selection holds positions in the active sheet's own list,
    // and n.levha() has to return the new sheet.
    n.tv.secili.clear();
    if (const Levha* l = n.levha())
        for (std::size_t i = 0; i < l->parcalar.size(); ++i)
            if (l->parcalar[i].tur == t) n.tv.secili.insert(static_cast<int>(i));
    n._ciz();
}

// Labels every copy of the given types on all sheets, by its position in the sheet's list. An
// index that matches no part type finds no copy, so it needs no separate check.
void _metin_isareti(NestPenceresi& n, const std::set<int>& turler) {
    if (turler.empty()) return;
    n._kaydet_geri();
    int sayi = 0;
    for (Levha& l : n.is_->levhalar)
        for (std::size_t i = 0; i < l.parcalar.size(); ++i)
            if (turler.count(l.parcalar[i].tur)) {
                l.etiketler.insert(static_cast<int>(i));
                ++sayi;
            }
    // The label option is switched on too, and its handler is run by hand after the value is set.
    n.etiket_var.ata(true);
    n._etiket_degisti();
    n.log("Metin işareti: " + std::to_string(sayi) + " parçaya ad etiketi (işaretleme) eklendi.");
    n._degisiklik();
}

void _parca_aci(NestPenceresi& n, const std::set<int>& turler, std::optional<double> aci) {
    for (int t : turler) {
        if (!tur_gecerli(n, t)) continue;
        Parca& p = *n.is_->parcalar[static_cast<std::size_t>(t)];
        // Turns add up and wrap into 0..360: 300 + 90 gives 30, and 0 - 90 gives 270. Without an
        // angle the stored one goes back to 0.
        p.liste_aci = aci ? floormod(p.liste_aci.value_or(0.0) + *aci, 360.0) : 0.0;
    }
    // The starting angle belongs to the job: the job is changed.
    if (!turler.empty()) {
        n.is_->degisti = true;
        n.is_->surum_artir();
    }
    n.motor->yenile();
    n.log(std::to_string(turler.size()) + " parçanın yuva açısı " +
          (aci ? g_bicimi(*aci) + "° döndü." : std::string("en iyi açıya alındı.")));
    n._degisiklik();
}

void _baglanti_yaricapi(NestPenceresi& n, const std::string& metin) {
    const std::optional<double> v = yazilan_sayi_oku(metin, {"mm"}).deger;
    if (!v) {
        // A typo keeps the radius in use, and says so.
        n.log(t_doldur("{0} alanında geçersiz sayı: {1}", {t("Bağlantı yarıçapı"), oldugu_gibi(ascii_kirp(metin))}));
        // Puts the stored radius back into the field, or 30 when the setting is missing or not a
        // number, so the field shows what is in use.
        n.yapisma_r_var.ata(sayi_metni(as_number(n.is_->ayarlar.value("yapisma_mesafesi", Json(30.0))).value_or(30.0)));
        return;
    }
    // The radius is kept in the job's settings, so the job is marked as changed and its version is
    // raised.
    n.is_->ayarlar["yapisma_mesafesi"] = *v;
    n.is_->degisti = true;
    n.is_->surum_artir();
    n.log("Bağlantı (yapışma) yarıçapı: " + g_bicimi(*v) + " mm");
}

void _parca_dosyaya(NestPenceresi& n, const std::set<int>& turler) {
    if (turler.empty()) return;
    const std::string klasor = klasor_sorusu()(n, "Parçaları kaydet");
    if (klasor.empty()) return;
    // The line counts the files written: a type skipped, declined or cut
    // short by a failure is not one of them.
    int yazilan = 0;
    // Called on every way out once a folder is chosen. It captures by reference, so it reports the
    // count reached at that moment and stays silent at zero.
    auto bildir = [&] {
        if (yazilan > 0)
            n.log(std::to_string(yazilan) + " parça '" + klasor + "' klasörüne DXF olarak kaydedildi.");
    };
    for (int t : turler) {
        if (!tur_gecerli(n, t)) continue;
        const Parca& p = *n.is_->parcalar[static_cast<std::size_t>(t)];
        std::vector<Nokta_listesi> kapali{p.dis};
        kapali.insert(kapali.end(), p.delikler.begin(), p.delikler.end());
        // Declared outside the try so that the error message can name the file; it is still empty
        // when building the name itself failed, and the folder is shown instead.
        std::filesystem::path yol;
        try {
            // The name is cleaned like a library file's; an existing file is
            // replaced only after asking.
            yol = klasordeki_dosya(klasor, dosya_adi_temizle(p.ad, "parca") + ".dxf");
            std::error_code hk;
            // Two part types whose cleaned names match also end up here: the second finds the
            // first one's file and asks.
            if (std::filesystem::exists(yol, hk)) {
                const std::optional<bool> c = n.kutular.evet_hayir_iptal(
                    n.pen_, "Parçaları kaydet", "Bu adla bir dosya var:\n" + yol.string() + "\n\nÜzerine yazılsın mı?");
                // No value means cancel and ends the whole export, while a plain "no" skips only
                // this part type.
                if (!c) {
                    bildir();
                    return;
                }
                if (!*c) continue;
            }
            atomik_yaz(yol, r12_dxf(kapali, p.acik_cizgiler));
            ++yazilan;
        } catch (const std::exception& e) {
            // The files written so far stay.
            bildir();
            n.kutular.mesaj(n.pen_, "hata", "Hata",
                            "DXF yazılamadı:\n" + (yol.empty() ? klasor : yol.string()) + "\n" + e.what());
            return;
        }
    }
    bildir();
}

}  // namespace

// Replaces one unplaced part type by the pieces it is cut into. Everything that can be refused or
// fail comes first: the placement check, the dialog, the cutting and the building of the new
// types. The job is changed only after that.
void _oto_bolme(NestPenceresi& n, int t) {
    if (!tur_gecerli(n, t)) return;
    const std::vector<int> yerlesen = n.is_->yerlesen_sayisi();
    if (static_cast<std::size_t>(t) < yerlesen.size() && yerlesen[static_cast<std::size_t>(t)] > 0) {
        bilgi(n, "Otomatik bölme", "Yalnız dizilmemiş parçalar bölünebilir.");
        return;
    }
    // This shared pointer keeps the parent alive after parca_sil has taken it off the list; its
    // name is still needed for the log line.
    const std::shared_ptr<Parca> p = n.is_->parcalar[static_cast<std::size_t>(t)];
    const std::optional<Json> s = yuva_diyalogu()(n, "oto_bolme", n.is_->ayarlar, Json{{"halka", halka_mi(*p)}});
    if (!s) return;
    std::vector<Parcacik> parcalar;
    try {
        if (s->value("tip", std::string("Izgara")) == "Halka") {
            // Missing or zero means 4 slices; anything else loses its fraction and is limited to
            // 2..12, so 7.9 gives 7 and 0.5 gives 2.
            double d = sayi_ya_da(s->value("dilim", Json()), 0.0);
            if (d == 0.0) d = 4.0;
            parcalar = halka_bol(*p, static_cast<int>(std::clamp(std::trunc(d), 2.0, 12.0)));
        } else {
            // Missing or zero means 1000 mm. The limits of 100 and 9999 mm also keep a tiny
            // spacing from producing a huge number of cells.
            double a = sayi_ya_da(s->value("aralik", Json()), 0.0);
            if (a == 0.0) a = 1000.0;
            a = std::clamp(a, 100.0, 9999.0);
            const std::string yon = s->value("yon", std::string("İkisi"));
            // "Dikey" limits the width and so gives vertical cuts, "Yatay" limits the height,
            // "İkisi" does both. The 0 passed for the other axis leaves it undivided.
            parcalar = _izgara_bol(p->dis, p->delikler, yon == "İkisi" || yon == "Dikey" ? a : 0.0,
                                   yon == "İkisi" || yon == "Yatay" ? a : 0.0);
        }
    } catch (const std::exception& e) {
        n.kutular.mesaj(n.pen_, "hata", "Hata", e.what());
        return;
    }
    if (parcalar.size() < 2) {
        bilgi(n, "Otomatik bölme", "Parça bu ayarla bölünmedi (aralık parçadan büyük).");
        return;
    }
    std::vector<std::shared_ptr<Parca>> yeni;
    for (std::size_t i = 0; i < parcalar.size(); ++i) {
        // Pieces are numbered in cutter order; for a grid that is along x first, starting with the
        // row of lowest y.
        auto q = geometriden_parca(p->ad + "-" + std::to_string(i + 1), p->dosya, parcalar[i].dis, parcalar[i].delikler);
        q->cizgi_ile_yaz = true;
        q->birim_carpani = 1.0;
        // Each parent needs one of every piece, so five planned parents become five of each.
        q->adet = p->adet;
        yeni.push_back(std::move(q));
    }
    // Splitting replaces a part type: the window's undo snapshot holds the
    // whole part list, so one undo brings the parent back with its copies'
    // types intact.
    n._kaydet_geri();
    // The removal comes first, while t still names the parent. Later types move down by one, so t
    // must not be used after this line.
    n.is_->parca_sil({t});
    n.is_->parca_ekle(yeni);
    liste_temizle_sonrasi(n);
    n.log(p->ad + ": " + std::to_string(yeni.size()) + " parçaya bölündü.");
}

// Fills two tables with largely the same commands: the part list's, which receive a context with
// the part type and selection, and the window's, which receive text arguments.
void yuva_parca_komutlari_ekle() {
    auto& pk = parca_komutlari();
    // A negative index in the context stands for no current part type.
    auto t_opt = [](const KomutBaglami& b) { return b.t >= 0 ? std::optional<int>(b.t) : std::nullopt; };
    pk["_adet_degistir"] = [t_opt](NestPenceresi& n, const KomutBaglami& b) { _adet_degistir(n, t_opt(b)); };
    pk["_telafi_degistir"] = [t_opt](NestPenceresi& n, const KomutBaglami& b) { _telafi_degistir(n, t_opt(b)); };
    pk["_levhayi_bul"] = [](NestPenceresi& n, const KomutBaglami& b) { _levhayi_bul(n, b.t); };
    pk["_oto_bolme"] = [](NestPenceresi& n, const KomutBaglami& b) { _oto_bolme(n, b.t); };
    // The selected types win over the single one; with neither, the set is empty and the commands
    // do nothing.
    auto turler = [](const KomutBaglami& b) {
        if (!b.turler.empty()) return b.turler;
        return b.t >= 0 ? std::set<int>{b.t} : std::set<int>{};
    };
    pk["_metin_isareti"] = [turler](NestPenceresi& n, const KomutBaglami& b) { _metin_isareti(n, turler(b)); };
    pk["_parca_dosyaya"] = [turler](NestPenceresi& n, const KomutBaglami& b) { _parca_dosyaya(n, turler(b)); };
    pk["_parca_aci"] = [turler](NestPenceresi& n, const KomutBaglami& b) {
        // Only the scope text "90" turns the part; any other asks for the best angle.
        _parca_aci(n, turler(b), b.kapsam == "90" ? std::optional<double>(90.0) : std::nullopt);
    };
    pk["_parca_bilgisi"] = [](NestPenceresi& n, const KomutBaglami&) { parca_bilgisi_ac(n); };
    pk["_bu_parcayla_doldur"] = [](NestPenceresi& n, const KomutBaglami& b) {
        komut_calistir(n, "_bu_parcayla_doldur", {std::to_string(b.t)});
    };

    auto& t = pencere_komutlari();
    // Text that is not a number, is negative or exceeds 1e9 gives no index. The upper limit keeps
    // the cast within int; a fraction is cut off, so 2.7 means type 2.
    auto tur_arg = [](const KomutArg& a) -> std::optional<int> {
        const std::optional<double> v = sayi_oku_opt(arg_metin(a, 0));
        if (!v || *v < 0 || *v > 1e9) return std::nullopt;
        return static_cast<int>(*v);
    };
    // Arguments that cannot be used are skipped one by one, and the rest still count.
    auto tur_kumesi = [](const KomutArg& a) {
        std::set<int> s;
        for (const std::string& m : a)
            if (const auto v = sayi_oku_opt(m); v && *v >= 0 && *v < 1e9) s.insert(static_cast<int>(*v));
        return s;
    };
    t["_parca_bilgisi"] = [](NestPenceresi& n, const KomutArg&) { parca_bilgisi_ac(n); };
    t["_adet_degistir"] = [tur_arg](NestPenceresi& n, const KomutArg& a) { _adet_degistir(n, tur_arg(a)); };
    t["_telafi_degistir"] = [tur_arg](NestPenceresi& n, const KomutArg& a) { _telafi_degistir(n, tur_arg(a)); };
    // Without a usable argument the index becomes -1, which tur_gecerli turns away, so the command
    // does nothing.
    t["_levhayi_bul"] = [tur_arg](NestPenceresi& n, const KomutArg& a) { _levhayi_bul(n, tur_arg(a).value_or(-1)); };
    t["_oto_bolme"] = [tur_arg](NestPenceresi& n, const KomutArg& a) { _oto_bolme(n, tur_arg(a).value_or(-1)); };
    t["_metin_isareti"] = [tur_kumesi](NestPenceresi& n, const KomutArg& a) { _metin_isareti(n, tur_kumesi(a)); };
    t["_parca_dosyaya"] = [tur_kumesi](NestPenceresi& n, const KomutArg& a) { _parca_dosyaya(n, tur_kumesi(a)); };
    t["_parca_aci"] = [](NestPenceresi& n, const KomutArg& a) {
        // First argument the angle ("" for the best angle), then the part types.
        const std::optional<double> aci = sayi_oku_opt(arg_metin(a, 0));
        std::set<int> s;
        for (std::size_t i = 1; i < a.size(); ++i)
            if (const auto v = sayi_oku_opt(a[i]); v && *v >= 0 && *v < 1e9) s.insert(static_cast<int>(*v));
        // Without part types the current selection is used.
        _parca_aci(n, s.empty() ? _secili_turler(n) : s, aci && std::isfinite(*aci) ? aci : std::nullopt);
    };
    t["_baglanti_yaricapi"] = [](NestPenceresi& n, const KomutArg& a) {
        // Without an argument, the text now in the radius field is read.
        _baglanti_yaricapi(n, a.empty() ? n.yapisma_r_var.al() : a[0]);
    };
}

}  // namespace velmorak::nest
