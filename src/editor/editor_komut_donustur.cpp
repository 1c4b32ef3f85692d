// The transform frame and the commands on it (rotate, mirror, move, nudge,
// origin, resize); type, direction and shape changes; explode, circles and
// colour; rectangular and polar arrays; duplicate and paste.
#include "editor/editor_komutlari.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/text.h"
#include "parts/hizli_egri.h"

namespace velmorak {

namespace {

std::string tam(std::size_t n) { return std::to_string(n); }

// Returns x with n decimals. Because snprintf is given the buffer size, a huge value is cut off at
// 63 characters instead of running past b.
std::string ondalik(double x, int n) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", n, sifir_normalle(x));
    return b;
}

// Passes only if both coordinates of each point are finite, so one NaN or infinity rejects the
// list. An empty list passes.
bool sonlu(const Nokta_listesi& l) {
    return std::all_of(l.begin(), l.end(), [](const Nokta& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Huge values typed into a form (1e308 as a gap or a size) must not leave
// lines without usable coordinates.
constexpr const char* GECERSIZ = "Sonuç geçerli koordinat vermiyor (değerler çok büyük); değişiklik yapılmadı.";

// One box around all the lines named in ind, not a box per line. The result is read as {min x, min
// y, max x, max y}, so [2] - [0] is the width and [3] - [1] the height. The indices must be valid
// for l.
cizim_geo::Kutu kutu_of(const EOge_listesi& l, const std::vector<std::size_t>& ind) {
    std::vector<Nokta_listesi> c;
    for (std::size_t i : ind) c.push_back(l[i].pts);
    return cizim_geo::kutu(c);
}

}  // namespace

// Turns an anchor name into the point of the box that stays fixed while resizing. Y grows upwards,
// so "ust" reads k[3]. For the box {0, 0, 40, 20}, "sag" gives (40, 10) and "sol_ust" gives (0,
// 20). A name that matches none of the eight, "merkez" among them, gives the centre.
Nokta merkez_noktasi(const cizim_geo::Kutu& k, const std::string& a) {
    const double mx = (k[0] + k[2]) / 2, my = (k[1] + k[3]) / 2;
    if (a == "sol_ust") return {k[0], k[3]};
    if (a == "ust") return {mx, k[3]};
    if (a == "sag_ust") return {k[2], k[3]};
    if (a == "sol") return {k[0], my};
    if (a == "sag") return {k[2], my};
    if (a == "sol_alt") return {k[0], k[1]};
    if (a == "alt") return {mx, k[1]};
    if (a == "sag_alt") return {k[2], k[1]};
    return {mx, my};
}

// ---------------------------------------------------------- transform frame

void Editor_komutlari::_donustur_secim(const std::function<Nokta_listesi(const Nokta_listesi&)>& fonk,
                                       const std::string& mesaj) {
    // The new points are collected in yeni first and written back only after each line has passed
    // the checks. A refusal at the last line therefore leaves the drawing as it was and adds no
    // undo step.
    const auto hedef = _hedef();
    if (hedef.empty()) return;
    std::vector<Nokta_listesi> yeni;
    for (std::size_t i : hedef) {
        yeni.push_back(fonk(m.ogeler[i].pts));
        if (!sonlu(yeni.back())) {
            log(GECERSIZ, true);
            return;
        }
        // The bound of a typed coordinate holds for a moved or scaled one:
        // the drawing reader refuses lines past it, so such a drawing could
        // never be checked, saved, read back or nested.
        for (const Nokta& q : yeni.back())
            for (double v : {q.x, q.y})
                if (std::abs(v) > AZAMI_KOORDINAT_MM) {
                    log(t_doldur("Koordinat geçersiz ya da çok büyük: {0} (en çok ±{1} mm).",
                                 {genel_sayi(v), genel_sayi(AZAMI_KOORDINAT_MM)}),
                        true);
                    return;
                }
    }
    // The undo state has to be taken here, after the last possible refusal and before the first
    // line is overwritten.
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t j = 0; j < hedef.size(); ++j) {
        m.ogeler[hedef[j]].pts = std::move(yeni[j]);
        ids.insert(m.ogeler[hedef[j]].id);
    }
    log(tam(hedef.size()) + " grafik " + mesaj + ".");
    // Equal counts mean that the whole drawing was transformed. Only in that case, and with
    // mod_parca set, is the change reported without ids; otherwise the ids of the transformed
    // lines go along.
    if (hedef.size() == m.ogeler.size() && m.mod_parca)
        m._degisti();
    else
        m._degisti(ids);
}

void Editor_komutlari::_dondur(double aci) {
    if (!std::isfinite(aci)) return;
    const auto k0 = kutu_of(m.ogeler, _hedef());
    // The pivot is the centre of the common box, computed once. The selection turns as one rigid
    // group; a centre per line would spin each line in place and break their arrangement.
    const Nokta mr{(k0[0] + k0[2]) / 2, (k0[1] + k0[3]) / 2};
    _donustur_secim([&](const Nokta_listesi& p) { return cizim_geo::dondur(p, mr, aci); },
                    genel_sayi(aci) + "° döndürüldü");
}

void Editor_komutlari::_dondur_diyalog() {
    const auto r = sor("Döndür", {{"a", "Açı (°, saat yönü tersi +)", "sayi", {}}}, Json{{"a", 90.0}});
    if (r) _dondur((*r)["a"].get<double>());
}

void Editor_komutlari::_aynala(bool yatay) {
    const auto k0 = kutu_of(m.ogeler, _hedef());
    // Mirroring about the centre of the common box keeps the selection in the place it already
    // occupies.
    const Nokta mr{(k0[0] + k0[2]) / 2, (k0[1] + k0[3]) / 2};
    _donustur_secim(
        [&](const Nokta_listesi& p) {
            Nokta_listesi r = cizim_geo::aynala(p, mr, yatay);
            // A mirror image runs the other way round: a counterclockwise contour comes out
            // clockwise. Reversing the point order restores the turning direction. On an open line
            // this also means that the new start is the image of the old end.
            std::reverse(r.begin(), r.end());
            return r;
        },
        "aynalandı");
}

void Editor_komutlari::_orijine() {
    const auto k0 = kutu_of(m.ogeler, _hedef());
    // The lower left corner of the box goes to (0, 0). A box starting at (12, -3) is shifted by
    // -12 in x and +3 in y.
    _donustur_secim([&](const Nokta_listesi& p) { return cizim_geo::tasi(p, -k0[0], -k0[1]); }, "orijine taşındı");
    if (k.tam_gorunum) k.tam_gorunum();
}

void Editor_komutlari::_tasi_diyalog() {
    const auto r = sor("Taşı", {{"dx", "X (mm)", "sayi", {}}, {"dy", "Y (mm)", "sayi", {}}}, Json{{"dx", 0.0}, {"dy", 0.0}});
    if (!r) return;
    const double dx = (*r)["dx"].get<double>(), dy = (*r)["dy"].get<double>();
    _donustur_secim([&](const Nokta_listesi& p) { return cizim_geo::tasi(p, dx, dy); }, "taşındı");
}

void Editor_komutlari::_ok_tasi(int ax, int ay) {
    // A nudge needs a real selection of its own and does not leave the empty case to _hedef(), as
    // the other transforms do.
    if (m.secili.empty()) return;
    static constexpr std::string_view MM[] = {"mm"};
    // The step is read from the text field at each key press, with "mm" allowed as a unit. Text
    // that gives no number is reported and nothing moves, rather than some default step being
    // used.
    const std::optional<double> adim_oku = yazilan_sayi(adim_var, true, MM);
    if (!adim_oku) {
        log(t_doldur("{0} alanında geçersiz sayı: {1}", {t("Adım (mm)"), oldugu_gibi(ascii_kirp(adim_var))}), true);
        return;
    }
    const double adim = *adim_oku;
    // ax and ay count steps along each axis. With a step of 0.5, ax = -1 and ay = 0 move the
    // selection by (-0.5, 0).
    _donustur_secim([&](const Nokta_listesi& p) { return cizim_geo::tasi(p, ax * adim, ay * adim); },
                    genel_sayi(adim) + " mm taşındı");
}

void Editor_komutlari::_olcek_diyalog() {
    const auto hedef = _hedef();
    if (hedef.empty() || !k.boyut_sor) return;
    const auto kt = kutu_of(m.ogeler, hedef);
    const double w = kt[2] - kt[0], h = kt[3] - kt[1];
    const auto r = k.boyut_sor(w, h, boyut_onceki);
    if (!r) return;
    // A value missing from the answer falls back to the present size, which gives a factor of 1 on
    // that axis.
    const double yg = r->value("g", w), yy = r->value("y", h);
    if (!std::isfinite(yg) || !std::isfinite(yy)) return;
    const std::string mk = r->value("merkez", std::string("merkez"));
    boyut_onceki["merkez"] = mk;
    boyut_onceki["kilit"] = r->value("kilit", true);
    // The size history starts with the new width, followed by the older entries that differ from
    // it by more than 1e-9, up to eight in total. A width used again thus moves to the front
    // instead of appearing twice. The history and the form settings are kept even if the transform
    // is then refused.
    Json gecmis = Json::array({yg});
    for (const auto& v : boyut_onceki["gecmis"])
        if (v.is_number() && std::abs(v.get<double>() - yg) > 1e-9 && gecmis.size() < 8) gecmis.push_back(v);
    boyut_onceki["gecmis"] = gecmis;
    double sx = w > 1e-9 ? yg / w : 1.0;
    double sy = h > 1e-9 ? yy / h : 1.0;
    if (w <= 1e-9) sx = sy;
    if (h <= 1e-9) sy = sx;
    const Nokta mr = merkez_noktasi(kt, mk);
    // The reported size is w * sx by h * sy, not the typed pair, so a flat axis shows as 0
    // whatever was entered for it.
    _donustur_secim([&](const Nokta_listesi& p) { return cizim_geo::olcekle(p, mr, sx, sy); },
                    "boyutlandırıldı → " + ondalik(w * sx, 3) + " × " + ondalik(h * sy, 3) + " mm");
}

// ------------------------------------------------- type, direction, shape

void Editor_komutlari::_tur_ver(const std::string& tur) {
    const auto sec = _secili_indeksler();
    if (sec.empty()) {
        log("Önce çizgi seçin.");
        return;
    }
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t i : sec) {
        m.ogeler[i].tur = tur;
        ids.insert(m.ogeler[i].id);
    }
    // Only the label is chosen here. A type other than "tabaka" and "arka" is logged as marking,
    // so a new type needs its own branch.
    const char* etiket = tur == "tabaka" ? "TABAKA KALDIRMA (ilk katman)"
                         : tur == "arka" ? "ARKA PLAN (kesilmez)"
                                         : "MARKALAMA (son katman)";
    log(std::string("seçilen grafiğin katmanı değiştirildi: ") + etiket);
    m._degisti(ids);
}

void Editor_komutlari::_yon_cevir() {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    m._kaydet_geri();
    for (std::size_t i : sec) std::reverse(m.ogeler[i].pts.begin(), m.ogeler[i].pts.end());
    log(tam(sec.size()) + " çizginin yönü çevrildi.");
    // No ids are passed, although points were reordered: the outline itself is the same as before.
    // _renk_ver makes the same kind of call when only colours changed.
    m._degisti({}, true);
}

// Each closed contour is replaced by its own bounding rectangle, not by one around the selection.
// A triangle (0, 0), (10, 0), (5, 8) becomes a rectangle from (0, 0) to (10, 8). Open lines in the
// selection are left alone, and id, type and colour stay with the contour.
void Editor_komutlari::_dikdortgene_cevir() {
    std::vector<std::size_t> sec;
    for (std::size_t i : _secili_indeksler())
        if (m.ogeler[i].kapali) sec.push_back(i);
    if (sec.empty()) {
        log("Önce kapalı kontur seçin.");
        return;
    }
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t i : sec) {
        const auto b = cizim_geo::kutu({m.ogeler[i].pts});
        m.ogeler[i].pts = cizim_geo::dikdortgen({b[0], b[1]}, {b[2], b[3]});
        ids.insert(m.ogeler[i].id);
    }
    m._degisti(ids);
}

void Editor_komutlari::_serbest_birak() {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    m._kaydet_geri();
    Kimlikler ids;
    EOge_listesi yeni;
    for (std::size_t i : sec) {
        const EOge& o = m.ogeler[i];
        ids.insert(o.id);
        // Each edge becomes an open line of two points with the type and colour of its source. The
        // pieces gather in a separate list because appending to m.ogeler here could invalidate the
        // reference o.
        for (const auto& [a, b] : cizim_geo::kenarlar(o.pts, o.kapali)) yeni.emplace_back(Nokta_listesi{a, b}, false, o.tur, o.renk);
    }
    // Removal goes by id, since the indices in sec would shift with the first erased line. The
    // pieces join the drawing after this and become the new selection.
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    Kimlikler yeni_ids;
    const std::size_t n = yeni.size();
    for (EOge& o : yeni) {
        yeni_ids.insert(o.id);
        m.ogeler.push_back(std::move(o));
    }
    m.secili = yeni_ids;
    log("komut: Serbest bırakma — " + tam(n) + " düz çizgi");
    m._degisti(ids);
}

void Editor_komutlari::_daireye_cevir() {
    std::vector<std::size_t> sec;
    for (std::size_t i : _secili_indeksler())
        if (m.ogeler[i].kapali) sec.push_back(i);
    if (sec.empty()) return;
    const auto b0 = m.ogeler[sec[0]].kutu();
    // The form proposes the longer side of the first contour's box, so 30 for a box of 30 × 20.
    // The accepted diameter then applies to each selected contour, whatever its own size.
    const double bas = yuvarla_ondalik(std::max(b0[2] - b0[0], b0[3] - b0[1]), 3);
    const auto r = sor("Daireye çevir", {{"d", "Çap (mm)", "sayi", {}}}, Json{{"d", bas}});
    if (!r) return;
    const double d = (*r)["d"].get<double>();
    // Written as a negation so that NaN is turned away together with zero and negative diameters.
    if (!(d > 0)) return;
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t i : sec) {
        const auto b = m.ogeler[i].kutu();
        // Each circle sits at the centre of the box of the contour it replaces, and half the
        // diameter is passed as its radius.
        m.ogeler[i].pts = cizim_geo::daire({(b[0] + b[2]) / 2, (b[1] + b[3]) / 2}, d / 2);
        ids.insert(m.ogeler[i].id);
    }
    log(tam(sec.size()) + " kontur Ø" + genel_sayi(d) + " daireye çevrildi.");
    m._degisti(ids);
}

// Giving a colour also makes the line a cut line. The index starts at 0 while the log counts from
// 1, so i = 0 is shown as colour 1.
void Editor_komutlari::_renk_ver(int i) {
    const auto sec = _secili_indeksler();
    if (sec.empty()) {
        log("Önce çizgi seçin.");
        return;
    }
    m._kaydet_geri();
    Kimlikler tur_degisti;
    for (std::size_t j : sec) {
        EOge& o = m.ogeler[j];
        // The old type must be read before it is overwritten below. The set collects only the
        // lines that were not cut lines; if it stays empty, the change was one of colour alone and
        // the last call says so with its second argument.
        if (o.tur != "kes") tur_degisti.insert(o.id);
        o.renk = i;
        o.tur = "kes";
    }
    log("seçilen grafiğin katmanı değiştirildi (kesim, renk " + std::to_string(i + 1) + ").");
    m._degisti(tur_degisti, tur_degisti.empty());
}

// ------------------------------------------------------------------ arrays

void Editor_komutlari::_dizi() {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    const auto b = kutu_of(m.ogeler, sec);
    const double W = b[2] - b[0], H = b[3] - b[1];
    const auto r = sor("Dizi",
                       {{"satir", "Satır", "tamsayi", {}},
                        {"sutun", "Sütun", "tamsayi", {}},
                        {"ax", "Yatay boşluk (mm)", "sayi", {}},
                        {"ay", "Dikey boşluk (mm)", "sayi", {}}},
                       Json{{"satir", 2}, {"sutun", 3}, {"ax", 5.0}, {"ay", 5.0}},
                       "Seçim " + ondalik(W, 2) + " × " + ondalik(H, 2) + " mm. Kopyalar arası boşluk girilir.");
    if (!r) return;
    const double satir = (*r)["satir"].get<double>(), sutun = (*r)["sutun"].get<double>();
    if (satir < 1 || sutun < 1) return;
    // The count is worked out in floating point, so no product overflows.
    const double yeni_sayi = (satir * sutun - 1) * static_cast<double>(sec.size());
    if (yeni_sayi > static_cast<double>(DIZI_SINIRI)) {
        const std::string s = "Dizi çok büyük: " + ondalik(yeni_sayi, 0) + " yeni çizgi olurdu (en çok " +
                              tam(DIZI_SINIRI) + ").";
        log(s);
        if (m.kancalar.uyari) m.kancalar.uyari("Dizi", s);
        return;
    }
    // The casts come after the limit check on purpose. Both counts are at least 1 and the
    // selection holds at least one line, so each count is bounded by the limit plus one and fits
    // in a long.
    const long R = static_cast<long>(satir), C = static_cast<long>(sutun);
    const double ax = (*r)["ax"].get<double>(), ay = (*r)["ay"].get<double>();
    EOge_listesi kopyalar;
    for (long ri = 0; ri < R; ++ri)
        for (long ci = 0; ci < C; ++ci) {
            // Cell (0, 0) is the selection itself. A 2 × 3 array of 4 lines therefore adds 5 * 4 =
            // 20 lines, which is the number checked above.
            if (ri == 0 && ci == 0) continue;
            // The form asks for the gap between copies, so the pitch is box size plus gap. A
            // selection 30 wide with a gap of 5 puts the columns at 0, 35 and 70.
            const double dx = static_cast<double>(ci) * (W + ax), dy = static_cast<double>(ri) * (H + ay);
            for (std::size_t i : sec) {
                const EOge& o = m.ogeler[i];
                // The copies stay in their own list until all are built. An unusable coordinate
                // can then end the command with the drawing untouched, and the reference o into
                // m.ogeler remains valid.
                kopyalar.emplace_back(cizim_geo::tasi(o.pts, dx, dy), o.kapali, o.tur, o.renk);
                if (!sonlu(kopyalar.back().pts)) {
                    log(GECERSIZ);
                    return;
                }
            }
        }
    m._kaydet_geri();
    const std::size_t n = kopyalar.size();
    for (EOge& o : kopyalar) m.ogeler.push_back(std::move(o));
    log("komut: Dizi " + std::to_string(R) + "×" + std::to_string(C) + " (" + tam(n) + " çizgi eklendi)");
    m._degisti();
}

void Editor_komutlari::_kutup() {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    const auto r = sor("Kutupsal dizi",
                       {{"n", "Toplam adet", "tamsayi", {}},
                        {"aci", "Toplam açı (°)", "sayi", {}},
                        {"mx", "Merkez X", "sayi", {}},
                        {"my", "Merkez Y", "sayi", {}}},
                       Json{{"n", 6}, {"aci", 360.0}, {"mx", 0.0}, {"my", 0.0}}, "Seçim merkez etrafında kopyalanır.");
    if (!r) return;
    const double nd = (*r)["n"].get<double>();
    // The count includes the original, so fewer than two leaves nothing to add. It also keeps the
    // division by n - 1 below away from zero.
    if (nd < 2) return;
    const double yeni_sayi = (nd - 1) * static_cast<double>(sec.size());
    if (yeni_sayi > static_cast<double>(DIZI_SINIRI)) {
        const std::string s = "Dizi çok büyük: " + ondalik(yeni_sayi, 0) + " yeni çizgi olurdu (en çok " +
                              tam(DIZI_SINIRI) + ").";
        log(s);
        if (m.kancalar.uyari) m.kancalar.uyari("Kutupsal dizi", s);
        return;
    }
    const long n = static_cast<long>(nd);
    const double aci = (*r)["aci"].get<double>();
    const Nokta mr{(*r)["mx"].get<double>(), (*r)["my"].get<double>()};
    // On a full turn the last copy must not land on the original, so the angle is divided by n:
    // 360 / 6 = 60, with the last copy at 300. On a partial arc both ends are filled and the
    // divisor is n - 1: 90° with 4 items gives steps of 30, with the last copy at 90. The absolute
    // value lets -360 count as a full turn too.
    const double adim = std::abs(aci) >= 359.999 ? aci / static_cast<double>(n) : aci / static_cast<double>(n - 1);
    EOge_listesi kopyalar;
    for (long kk = 1; kk < n; ++kk)
        for (std::size_t i : sec) {
            const EOge& o = m.ogeler[i];
            kopyalar.emplace_back(cizim_geo::dondur(o.pts, mr, static_cast<double>(kk) * adim), o.kapali, o.tur, o.renk);
            if (!sonlu(kopyalar.back().pts)) {
                log(GECERSIZ);
                return;
            }
        }
    m._kaydet_geri();
    for (EOge& o : kopyalar) m.ogeler.push_back(std::move(o));
    log("komut: Kutup dizisi " + std::to_string(n) + " adet");
    m._degisti();
}

// -------------------------------------------------------- duplicate, paste

void Editor_komutlari::_kopyala() {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    const auto b = kutu_of(m.ogeler, sec);
    m._kaydet_geri();
    Kimlikler yeni;
    for (std::size_t i : sec) {
        const EOge& o = m.ogeler[i];
        // The copies go to the right by the width of the selection plus 10 mm, so a selection 30
        // wide moves by 40. The copy is finished before push_back, which may move the storage that
        // o refers to; the indices in sec stay valid because copies are only appended.
        EOge kopya(cizim_geo::tasi(o.pts, b[2] - b[0] + 10.0, 0.0), o.kapali, o.tur, o.renk);
        yeni.insert(kopya.id);
        m.ogeler.push_back(std::move(kopya));
    }
    // The copies become the selection, so a repeated command continues the row from the latest
    // ones.
    m.secili = yeni;
    m._degisti();
}

void Editor_komutlari::_panodan() {
    const EOge_listesi& pano = _PANO();
    if (pano.empty()) return;
    std::vector<Nokta_listesi> c;
    for (const EOge& o : pano) c.push_back(o.pts);
    const auto b = cizim_geo::kutu(c);
    // With a known cursor position the lower left corner of the clipboard's common box lands on
    // it. Without one the lines are pasted 10 mm right of and above their stored place. One shift
    // for the whole clipboard keeps the lines in place relative to each other.
    const double dx = son_imlec ? son_imlec->x - b[0] : 10.0;
    const double dy = son_imlec ? son_imlec->y - b[1] : 10.0;
    m._kaydet_geri();
    Kimlikler yeni;
    for (const EOge& o : pano) {
        // A new line is built for each entry and the clipboard is only read, so the same content
        // can be pasted again.
        EOge kopya(cizim_geo::tasi(o.pts, dx, dy), o.kapali, o.tur, o.renk);
        yeni.insert(kopya.id);
        m.ogeler.push_back(std::move(kopya));
    }
    m.secili = yeni;
    log(tam(yeni.size()) + " çizgi yapıştırıldı.");
    m._degisti();
}

}  // namespace velmorak
