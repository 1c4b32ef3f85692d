// The parts list's logic without Tk (see parca_listesi.h).
#include "nest_window/parca_listesi.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>

#include "cam/nest_cikti.h"
#include "core/text.h"
#include "dialogs/sayi_metni.h"
#include "nest_window/gorunum.h"
#include "ui/resim_islem.h"

namespace velmorak::nest {

namespace {

// Turns the job's part types and placed counts into what the parts list shows: the visible type
// indices, check sets, drawn row range, press regions, texts, row colours and thumbnail pixels.
// The functions share no state; they take the job by const reference and return new values, so the
// caller decides what to store. The type index ties them together: a row, a check mark and an
// entry of `yerlesen` all refer to the same position in `parcalar`. The small text helpers at the
// top serve the search and the sort by name, which must fold case in the same way.
std::string kirp(std::string_view s) {
    const auto bas = s.find_first_not_of(" \t\r\n\f\v");
    if (bas == std::string_view::npos) return {};
    const auto son = s.find_last_not_of(" \t\r\n\f\v");
    return std::string(s.substr(bas, son - bas + 1));
}

// Lower-casing that never throws on a broken name: the bytes as they are.
std::string kucuk(std::string_view s) {
    try {
        return kucuk_harf(s);
    } catch (...) {
        return std::string(s);
    }
}

}  // namespace

std::vector<int> liste_turleri(const Is& is_, const std::vector<int>& yerlesen, std::string_view ara,
                               const std::optional<std::string>& sira, bool gizle) {
    // A search of blanks trims to an empty string, and an empty string filters nothing out.
    const std::string aranan = kucuk(kirp(ara));
    const int n = static_cast<int>(is_.parcalar.size());
    // `yerlesen` may be shorter than the type list; a type beyond its end counts as having no
    // placed copy.
    auto yer = [&](int t) { return t < static_cast<int>(yerlesen.size()) ? yerlesen[static_cast<std::size_t>(t)] : 0; };
    std::vector<int> turler(static_cast<std::size_t>(n));
    for (int t = 0; t < n; ++t) turler[static_cast<std::size_t>(t)] = t;
    if (sira) {
        const std::string& k = *sira;
        if (k == "ad") {
            // The names are folded once, before the sort, and stay indexed by type, so the
            // comparison finds the right name while `turler` is being reordered.
            std::vector<std::string> adlar;
            adlar.reserve(turler.size());
            for (int t : turler) adlar.push_back(kucuk(is_.parcalar[static_cast<std::size_t>(t)]->ad));
            std::stable_sort(turler.begin(), turler.end(), [&](int a, int b) {
                return adlar[static_cast<std::size_t>(a)] < adlar[static_cast<std::size_t>(b)];
            });
        } else {
            // The sort is ascending, so negated values put the largest first: 10 wanted with 4
            // placed gives -6 and comes before -2. The priority is not negated, so a low number
            // comes first and a type without one ranks as 3. An unknown key gives 0 throughout,
            // and the stable sort then leaves the job's order.
            auto deger = [&](int t) -> double {
                const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
                if (k == "alan") return -p.alan;
                if (k == "adet") return -static_cast<double>(p.adet);
                if (k == "kalan") return -static_cast<double>(p.adet - yer(t));
                if (k == "oncelik") return p.oncelik ? static_cast<double>(*p.oncelik) : 3.0;
                return 0.0;
            };
            std::stable_sort(turler.begin(), turler.end(), [&](int a, int b) { return deger(a) < deger(b); });
        }
    }
    std::vector<int> sonuc;
    sonuc.reserve(turler.size());
    for (int t : turler) {
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        if (!aranan.empty() && kucuk(p.ad).find(aranan) == std::string::npos) continue;
        if (gizle && !(yer(t) < p.adet)) continue;
        sonuc.push_back(t);
    }
    return sonuc;
}

std::set<int> tumunu_isaretle(const std::set<int>& isaretli, int tur_sayisi) {
    // Just the number of checks is compared, so the set must hold only indices below `tur_sayisi`.
    if (static_cast<int>(isaretli.size()) == tur_sayisi) return {};
    std::set<int> s;
    for (int t = 0; t < tur_sayisi; ++t) s.insert(t);
    return s;
}

std::set<int> ters_isaretle(const std::set<int>& isaretli, int tur_sayisi) {
    std::set<int> s;
    for (int t = 0; t < tur_sayisi; ++t)
        if (!isaretli.contains(t)) s.insert(t);
    return s;
}

std::set<int> filtre_isaretle(const Is& is_, const std::vector<int>& yerlesen, std::string_view tur) {
    std::set<int> s;
    for (std::size_t t = 0; t < is_.parcalar.size(); ++t) {
        const int n = t < yerlesen.size() ? yerlesen[t] : 0;
        // A word other than the two named ones selects what is still short. A type with 3 of 5
        // copies placed is therefore marked by "dizilen" and by "kalan" alike.
        const bool al = tur == "dizilmemis" ? n == 0 : tur == "dizilen" ? n >= 1 : is_.parcalar[t]->adet > n;
        if (al) s.insert(static_cast<int>(t));
    }
    return s;
}

std::pair<int, int> satir_araligi(double ust, double h, double k, int satir_sayisi) {
    const double H = SATIR_Y;
    const int r0 = std::max(0, static_cast<int>(std::floor(ust / H)) - 10);
    // Dividing by `k` turns screen pixels into base units, and a view not yet laid out counts as
    // one pixel high. Without rows r1 is at most -1 while r0 is at least 0, which gives the empty
    // range.
    const int r1 = std::min(satir_sayisi - 1, static_cast<int>(std::floor((ust + std::max(h, 1.0) / k) / H)) + 10);
    return {r0, r1};
}

SatirBolgesi satir_bolgesi(double bx, double yy) {
    // The check column ends just before 22, while the borders of the count box belong to it: (112,
    // 39) is the count, (111, 39) the row.
    if (bx < 22) return SatirBolgesi::isaret;
    if (bx >= 112 && bx <= 156 && yy >= 39 && yy <= 61) return SatirBolgesi::adet;
    return SatirBolgesi::satir;
}

std::optional<int> adet_oku(std::string_view metin) {
    // The one reader of typed numbers: whole text, comma as point, and
    // nan / inf / out-of-range refused before anything is converted.
    return dialogs::adet_sayisi_oku(metin, EN_BUYUK_ADET);
}

std::string tr_sayi(double x) {
    char b[64];
    // Values that would print as zero are set to 0 first, so -0.004 gives "0,00" and not "-0,00".
    std::snprintf(b, sizeof b, "%.2f", std::abs(x) < 5e-3 ? 0.0 : x);
    std::string s = b;
    std::string isaret;
    if (!s.empty() && s[0] == '-') {
        isaret = "-";
        s.erase(0, 1);
    }
    const auto nokta = s.find('.');
    std::string tam = s.substr(0, nokta), kesir = nokta == std::string::npos ? "00" : s.substr(nokta + 1);
    std::string grup;
    for (std::size_t i = 0; i < tam.size(); ++i) {
        // A stop goes in when the digits still to come are a multiple of three: "1234567" gets one
        // with 6 and with 3 left, giving 1.234.567. Testing `i` keeps "123" from starting with a
        // stop.
        if (i > 0 && (tam.size() - i) % 3 == 0) grup += '.';
        grup += tam[i];
    }
    return isaret + grup + "," + kesir;
}

std::string olcu_metni(double genislik, double yukseklik) { return tr_sayi(genislik) + " x " + tr_sayi(yukseklik); }

std::string parca_basligi(const Is& is_, const std::vector<int>& yerlesen, std::size_t secili) {
    long long toplam = 0, yuvali = 0;
    for (const auto& p : is_.parcalar) toplam += p->adet;
    for (int n : yerlesen) yuvali += n;
    return "Parçalar(tipler:" + std::to_string(is_.parcalar.size()) + ", seçilmiş:" + std::to_string(secili) +
           ", toplam:" + std::to_string(toplam) + ", yuvalı:" + std::to_string(yuvali) + ")";
}

std::string grup_metni(std::size_t satir) { return "Tek bir parça     (" + std::to_string(satir) + ")"; }

SatirRengi satir_rengi(bool secili, int a, int n) {
    SatirRengi r;
    // Fill and text colour are chosen apart, so a selected row still shows its progress. With a =
    // 5, n = 3 gives orange text without a fill, n = 5 green and n = 6 red.
    if (secili) r.dolgu = LISTE_SECIM;
    else if (a > 0 && n == a) r.dolgu = LISTE_TAMAM;
    else if (n > a) r.dolgu = LISTE_FAZLA;
    if (n > a) r.yazi = "#B91C1C";
    else if (n == a && a > 0) r.yazi = "#166534";
    else if (n > 0) r.yazi = "#C2410C";
    else r.yazi = "#374151";
    r.kalin = n != 0;
    return r;
}

platform::RgbaResim kucuk_resim_pikselleri(const Parca& p, int n) {
    n = std::max(n, 1);
    cairo_surface_t* yuzey = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, n);
    cairo_t* cr = cairo_create(yuzey);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The longer side fills the square less 3 pixels on each edge, and the tiny floor prevents a
    // division by zero. A 100 by 50 part at n = 56 gets s = 0.5, ox = 3 and oy = 40.5; y is
    // subtracted because it grows downward in the picture.
    const double s = (n - 6) / std::max({p.genislik, p.yukseklik, 0.000001});
    const double ox = (n - p.genislik * s) / 2.0, oy = (n + p.yukseklik * s) / 2.0;
    auto boya = [&](const ui::Renk& r) { cairo_set_source_rgb(cr, r.r, r.g, r.b); };
    auto cokgen = [&](const Nokta_listesi& c, const ui::Renk& dolgu) {
        if (c.size() < 3) return;
        cairo_new_path(cr);
        for (const Nokta& q : c) cairo_line_to(cr, ox + q.x * s, oy - q.y * s);
        cairo_close_path(cr);
        boya(dolgu);
        // The path is preserved because the stroke below draws the same contour.
        cairo_fill_preserve(cr);
        boya(ui::Renk("#111827"));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    };
    cokgen(p.dis, ui::Renk(parca_rengi(p.renk_no.value_or(0))));
    // Holes are painted over the filled outline, so they must come after it.
    for (const auto& d : p.delikler) cokgen(d, ui::Renk("#FFFFFF"));
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the pixels are read, and the surface is freed only
    // after the picture has been taken from it.
    cairo_surface_flush(yuzey);
    platform::RgbaResim r = ui::yuzeyden(yuzey);
    cairo_surface_destroy(yuzey);
    return r;
}

}  // namespace velmorak::nest
