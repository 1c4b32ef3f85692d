// The results list's logic without Tk (see sonuc_listesi.h).
#include "nest_window/sonuc_listesi.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "nest_window/gorunum.h"
#include "core/dil.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "nest_window/parca_listesi.h"
#include "ui/resim_islem.h"

namespace velmorak::nest {

namespace {

// Reads a job's sheets and turns them into the texts, click zones, order and pictures of the
// result cards, and moves one result onto another plate. The card functions take the job as const
// and return fresh values. They treat a sheet's copy count as at least one, and a sheet whose
// plate index points nowhere as having no name and no stock limit. The plate change is the
// exception: it writes to the job it is given and drives the engine through a refit and, if copies
// are left over, a fresh search.
std::string bir_ondalik(double x) {
    char b[64];
    std::snprintf(b, sizeof b, "%.1f", x);
    return b;
}

const Stok* stok(const Is& is_, int no) {
    if (no < 0 || static_cast<std::size_t>(no) >= is_.stoklar.size()) return nullptr;
    return &is_.stoklar[static_cast<std::size_t>(no)];
}

}  // namespace

std::string g6(double x) { return g_bicimi(x, 6); }

// A quotient under 20 counts as no usable width and gives 200; from there up the floor is 150.
// With k = 1, 10 pixels give 200, 100 give 150 and 300 give 300. `k` must not be zero.
double liste_genisligi(double piksel, double k) {
    const double q = piksel / k;
    return q < 20.0 ? 200.0 : std::max(150.0, q);
}

// The tests run in order, so the mark strip wins where zones overlap on a narrow card. For W =
// 200, x0 is 156: with yy from 22 to 42, bx from 156 up to 184 is the count and 184 to 196 the
// arrows, split at yy = 32.
KartBolgesi kart_bolgesi(double bx, double yy, double W) {
    const double x0 = W - 44;
    if (bx < 20) return KartBolgesi::isaret;
    if (bx >= x0 + 28 && bx <= x0 + 40 && yy >= 22 && yy <= 42) return yy < 32 ? KartBolgesi::artir : KartBolgesi::azalt;
    if (bx >= x0 && bx < x0 + 28 && yy >= 22 && yy <= 42) return KartBolgesi::adet;
    return KartBolgesi::kart;
}

int levha_adedi(const Levha& l) { return std::max(1, l.adet); }

std::string sonuc_basligi(const Is& is_, bool ingilizce) {
    const std::size_t n = is_.levhalar.size();
    long long plaka = 0, isaretli = 0;
    double kullanim = 0.0;
    for (const Levha& l : is_.levhalar) {
        plaka += levha_adedi(l);
        isaretli += l.isaretli ? 1 : 0;
        // Usage is added once per result, not once per plate, so the average below ignores sheet
        // counts while the plate total includes them.
        kullanim += is_.levha_kullanimi(l);
    }
    const double ort = n ? kullanim / static_cast<double>(n) : 0.0;
    std::string s = ingilizce ? "layouts(" + std::to_string(n) + ", checked:" + std::to_string(isaretli) +
                                    ", plates:" + std::to_string(plaka) + ")"
                              : "yuva(" + std::to_string(n) + ", işaretli:" + std::to_string(isaretli) +
                                    ", plaka:" + std::to_string(plaka) + ")";
    if (n > 0) s += ingilizce ? "   avg. " + bir_ondalik(ort) + "%" : "   ort. %" + bir_ondalik(ort);
    return s;
}

std::string plaka_satiri(const Is& is_, const Levha& l) {
    // The size comes from the sheet itself, so a sheet without a stock row still shows it, after
    // an empty name.
    const Stok* st = stok(is_, l.stok_no);
    char b[96];
    std::snprintf(b, sizeof b, "%.0fx%.0f", l.genislik, l.yukseklik);
    // a name the program gave ("Yazım 1") reads in the language shown
    return (st ? gosterilen_stok_adi(st->ad) : std::string()) + " " + b;
}

std::string kullanim_satiri(const Is& is_, const Levha& l) {
    // Translated before the card cuts it to its width.
    return t_doldur("%{0} • {1} parça", {bir_ondalik(is_.levha_kullanimi(l)), std::to_string(l.parcalar.size())});
}

// Counts the plates the other results take from the same stock row and gives this one what
// remains. With 10 in stock and 7 used elsewhere, asking for 5 yields 3 and a warning. A row
// without a stock figure sets no limit beyond the general range; a bad `i` throws.
AdetSiniri levha_adedi_sinirla(const Is& is_, std::size_t i, long long yeni) {
    AdetSiniri s;
    s.deger = static_cast<int>(std::clamp<long long>(yeni, 1, EN_BUYUK_ADET));
    const Levha& l = is_.levhalar.at(i);
    const Stok* st = stok(is_, l.stok_no);
    if (!st || !st->adet) return s;
    long long diger = 0;
    for (std::size_t j = 0; j < is_.levhalar.size(); ++j)
        if (j != i && is_.levhalar[j].stok_no == l.stok_no) diger += levha_adedi(is_.levhalar[j]);
    const long long S = *st->adet;
    if (diger + s.deger > S) {
        // The floor of 1 keeps the result at one plate even when the others already use up the
        // stock.
        const long long en_fazla = std::max<long long>(1, S - diger);
        s.uyari = "Stokta " + gosterilen_stok_adi(st->ad) + " için " + std::to_string(S) + " plaka var; en fazla " +
                  std::to_string(en_fazla) + " olabilir.";
        s.deger = static_cast<int>(std::min<long long>(en_fazla, EN_BUYUK_ADET));
    }
    return s;
}

std::vector<std::size_t> sonuc_hedefleri(const Is& is_, int aktif) {
    std::vector<std::size_t> h;
    for (std::size_t i = 0; i < is_.levhalar.size(); ++i)
        if (is_.levhalar[i].isaretli) h.push_back(i);
    if (h.empty() && aktif >= 0 && static_cast<std::size_t>(aktif) < is_.levhalar.size())
        h.push_back(static_cast<std::size_t>(aktif));
    return h;
}

std::vector<std::size_t> sonuc_sirasi(const Is& is_, std::string_view anahtar) {
    std::vector<std::size_t> s(is_.levhalar.size());
    std::iota(s.begin(), s.end(), 0);
    std::vector<double> k(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Levha& l = is_.levhalar[i];
        // Keys are negated so that the ascending sort puts the largest first: usages 60, 80, 70
        // give the order 1, 2, 0. An unrecognised key sorts by sheet area.
        k[i] = anahtar == "kullanim" ? -is_.levha_kullanimi(l)
               : anahtar == "parca"  ? -static_cast<double>(l.parcalar.size())
                                     : -(l.genislik * l.yukseklik);
    }
    std::stable_sort(s.begin(), s.end(), [&](std::size_t a, std::size_t b) { return k[a] < k[b]; });
    return s;
}

platform::RgbaResim levha_resmi_pikselleri(const Is& is_, const Levha& l, int n) {
    return levha_resmi_pikselleri(is_.levha_sekli(l),
                                  std::vector<std::shared_ptr<const Parca>>(is_.parcalar.begin(), is_.parcalar.end()), l, n);
}

platform::RgbaResim levha_resmi_pikselleri(const Json* sekil, const std::vector<std::shared_ptr<const Parca>>& parcalar,
                                           const Levha& l, int n) {
    n = std::max(n, 1);
    cairo_surface_t* yuzey = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(yuzey);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The longer side fills the picture less 2 pixels at each end; the tiny third value prevents
    // division by zero for a sheet without size.
    const double k = (n - 4) / std::max({l.genislik, l.yukseklik, 1e-9});
    // `oy` is the sheet's bottom edge, since cairo's y runs down and the sheet's runs up. For n =
    // 104 and a 3000x1500 sheet, k is 1/30, ox 2 and oy 77, so the top edge lands at 27.
    const double ox = (n - l.genislik * k) / 2.0, oy = (n + l.yukseklik * k) / 2.0;
    auto boya = [&](const char* r) {
        const ui::Renk c(r);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    };
    auto yol = [&](const Nokta_listesi& c) {
        cairo_new_path(cr);
        // With no current point after the new path, cairo treats the first line_to as a move_to.
        for (const Nokta& q : c) cairo_line_to(cr, ox + q.x * k, oy - q.y * k);
        cairo_close_path(cr);
    };
    // Entries that are not a pair of numbers are skipped, and anything but an array gives an empty
    // path.
    auto json_noktalar = [](const Json& j) {
        Nokta_listesi c;
        if (j.is_array())
            for (const Json& q : j)
                if (q.is_array() && q.size() >= 2 && q[0].is_number() && q[1].is_number())
                    c.push_back({q[0].get<double>(), q[1].get<double>()});
        return c;
    };
    cairo_set_line_width(cr, 1.0);
    boya("#475569");
    if (sekil && sekil->is_object()) {
        if (sekil->contains("dis")) {
            yol(json_noktalar((*sekil)["dis"]));
            cairo_stroke(cr);
        }
        if (sekil->contains("delikler") && (*sekil)["delikler"].is_array())
            for (const Json& d : (*sekil)["delikler"]) {
                yol(json_noktalar(d));
                cairo_stroke(cr);
            }
    } else {
        // The half-pixel inset keeps the one-pixel stroke, which cairo centres on its path, inside
        // the sheet's scaled box.
        cairo_rectangle(cr, ox + 0.5, oy - l.yukseklik * k + 0.5, l.genislik * k - 1, l.yukseklik * k - 1);
        cairo_stroke(cr);
    }
    for (const Yerlesim& y : l.parcalar) {
        if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= parcalar.size() || !parcalar[static_cast<std::size_t>(y.tur)])
            continue;
        const Parca& p = *parcalar[static_cast<std::size_t>(y.tur)];
        // Just the outer contour is placed and filled, so a part's holes are painted over.
        const Nokta_listesi c = donustur(p.dis, y.aci, y.x, y.y, y.ayna);
        if (c.size() <= 2) continue;
        yol(c);
        boya(parca_rengi(p.renk_no.value_or(0)));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(yuzey);
    // The pixels have to be taken before the surface is destroyed.
    platform::RgbaResim r = ui::yuzeyden(yuzey);
    cairo_surface_destroy(yuzey);
    return r;
}

// Refits the sheet's copies on the new plate, then opens further sheets of that plate for those
// that did not fit, as far as stock allows. An index out of range throws, a negative `stok_no`
// included, because the cast makes it huge.
PlakaDegisimi plaka_degistir_isi(std::shared_ptr<Is> kopya, Motor& m, std::size_t i, int stok_no, double sure,
                                 const std::atomic<bool>* durdur,
                                 const std::function<void(const std::string&)>& bildir) {
    Is& is_ = *kopya;
    const Levha& l = is_.levhalar.at(i);
    const Stok& st = is_.stoklar.at(static_cast<std::size_t>(stok_no));
    if (bildir) bildir("Sonuç" + std::to_string(i + 1) + " yeni plakaya (" + g6(st.genislik) + "×" + g6(st.yukseklik) + ") diziliyor…");
    const int adet = levha_adedi(l);
    Levha hedef(stok_no, st.genislik, st.yukseklik);
    for (const Yerlesim& y : l.parcalar) hedef.parcalar.push_back(y.kopya());
    // The engine works on the copy; the chosen plate is the only one its job
    // offers for the leftover copies.
    m.gerekirse_yenile();
    PlakaDegisimi s;
    // Onto a coil plate the copies go on the roll and it is cut off after
    // them; onto any other plate the sheet is a plain one of its size.
    const bool ruloya = m.ruloya_dizilir(hedef, true);
    Motor::YenidenDizim r = m.ruloda_yeniden_diz(hedef, sure, true);
    s.yeni = std::move(r.levha);
    s.yeni.adet = adet;
    s.sigmayan = std::move(r.sigmayan);
    // A stop at this point leaves the misfits in `sigmayan` alone; `kalan` stays empty.
    if (s.sigmayan.empty() || (durdur && durdur->load())) return s;
    Kalanlar kalanlar;
    // The refit covers one sheet, but the result stands for `adet` of them, so each misfit counts
    // that many times: with 3 sheets, misfits {2, 2, 5} become six of type 2 and three of type 5.
    for (int t : s.sigmayan) kalanlar[t] += adet;
    long long diger = 0;
    for (std::size_t q = 0; q < is_.levhalar.size(); ++q)
        if (q != i && is_.levhalar[q].stok_no == stok_no) diger += levha_adedi(is_.levhalar[q]);
    std::optional<long long> hak;
    // Plates still free once the other results and the refitted one are served: stock 10, others
    // 4, `adet` 3 leaves 3. No value means no limit, which differs from zero, where the search is
    // skipped.
    if (st.adet) hak = std::max<long long>(0, *st.adet - diger - adet);
    if (hak && *hak == 0) {
        for (const auto& [t, n] : kalanlar)
            for (int k = 0; k < n; ++k) s.kalan.push_back(t);
        return s;
    }
    int toplam = 0;
    for (const auto& [t, n] : kalanlar) toplam += n;
    if (bildir) bildir("Sığmayan " + std::to_string(toplam) + " parça için yeni plaka açılıyor…");
    // This overwrites the job's own plate choice, which is why `kopya` must not be the live job.
    for (std::size_t k = 0; k < is_.stoklar.size(); ++k) is_.stoklar[k].aktif = static_cast<int>(k) == stok_no;
    m.yenile();
    m.secenek["plaka_modu"] = "Liste";
    m.secenek["coedge"] = false;
    if (durdur && durdur->load()) return s;
    if (ruloya) m._zorla_yon = "Sol";
    DizSonucu d = m.diz(kalanlar, {}, sure);
    s.ekler = std::move(d.levhalar);
    if (ruloya) {
        // The cut style is read once from the refitted sheet so that the extra sheets from the
        // same roll are cut alike.
        const bool kontur = s.yeni.rulo_kontur_kesimi();
        for (Levha& e : s.ekler)
            if (e.stok_no == stok_no)
                m.rulodan_kes(e, kontur);
    }
    for (Levha& e : s.ekler) e.dizildi();
    s.kalan = std::move(d.yerlesmeyen);
    // Copies a run cut short by its deadline never reached (the engine
    // reports them apart) are unplaced too: no copy may vanish.
    std::map<int, int> hesap;
    // Starts from the copies wanted, then takes off those placed and those reported unplaced; what
    // remains is added to `kalan`. Wanted 6, placed 3, reported 1 adds 2. A zero or negative
    // remainder adds nothing.
    for (const auto& [t, k] : kalanlar) hesap[t] += k;
    for (const Levha& e : s.ekler)
        for (const Yerlesim& y : e.parcalar) --hesap[y.tur];
    for (int t : s.kalan) --hesap[t];
    for (const auto& [t, k] : kalanlar)
        for (int j = 0; j < hesap[t]; ++j) s.kalan.push_back(t);
    // The search may open more sheets than the stock has left. The first `*hak` stay, and the
    // copies on the rest go back to `kalan` before those sheets are erased, or they would be lost.
    if (hak && static_cast<long long>(s.ekler.size()) > *hak) {
        for (std::size_t k = static_cast<std::size_t>(*hak); k < s.ekler.size(); ++k)
            for (const Yerlesim& y : s.ekler[k].parcalar) s.kalan.push_back(y.tur);
        s.ekler.erase(s.ekler.begin() + static_cast<std::ptrdiff_t>(*hak), s.ekler.end());
    }
    return s;
}

}  // namespace velmorak::nest
