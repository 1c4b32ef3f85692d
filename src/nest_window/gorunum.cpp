/*
 * Turns sheet geometry and job data into the numbers and texts the nesting window shows, without
 * drawing anything itself. A Gorunum holds the whole view state: sigdir makes one that fits a
 * plate, yakinlas changes it in place, and its ekran and dunya convert points between millimetres
 * and pixels. The line and rectangle clipping works on canvas pixels, so points must be converted
 * first, whereas the visibility test takes a sheet box and converts it itself. The remaining
 * functions build ruler ticks, summary lines, the window title and geometry, file names and
 * profile keys from their arguments. Malformed colours and materials raise DegerHatasi.
 */
#include "nest_window/gorunum.h"

#include "cam/nest_cikti.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "core/text.h"

namespace velmorak::nest {

namespace {

int onaltilik(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string sabit(double v, int basamak) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", basamak, v);
    return b;
}

}  // namespace

const char* parca_rengi(int no) {
    // The one part palette, shared with the sheet pictures; its entries are literals.
    return velmorak::parca_rengi(no).data();
}

// With the default share, "#ff0000" becomes "#ff4c4c": red is already at 255 and stays, while the
// other channels go from 0 to 76.5, cut to 76, which is 4c.
std::string acik(const std::string& renk, double oran) {
    if (renk.size() < 7 || renk[0] != '#') throw DegerHatasi("Renk geçersiz: " + renk);
    std::string s = "#";
    for (int k = 0; k < 3; ++k) {
        const int a = onaltilik(renk[1 + 2 * k]), b = onaltilik(renk[2 + 2 * k]);
        if (a < 0 || b < 0) throw DegerHatasi("Renk geçersiz: " + renk);
        const int v = a * 16 + b;
        const int w = static_cast<int>(v + (255 - v) * oran);  // truncated toward zero
        char h[4];
        // The clamp keeps a share outside 0 to 1 from producing more than two hex digits, which is
        // all the buffer and the colour format have room for.
        std::snprintf(h, sizeof h, "%02x", std::clamp(w, 0, 255));
        s += h;
    }
    return s;
}

void Gorunum::yakinlas(double sx, double sy, double k, double alt, double ust) {
    // The sheet point must be taken before the scale changes, because dunya reads the old scale
    // and offsets. The new offsets then solve ekran for that point. With scale 0.2, ox 60 and sx
    // 260 the point is x = 1000; zooming by 1.2 gives scale 0.24 and ox = 260 - 240 = 20, so x =
    // 1000 still lands on 260.
    const Nokta w = dunya(sx, sy);
    olcek = std::max(alt, std::min(ust, olcek * k));
    ox = sx - w.x * olcek;
    oy = sy + w.y * olcek;
}

std::pair<double, double> plaka_boyutu(const Is& is_, const Levha* levha) {
    if (levha) return {levha->genislik, levha->yukseklik};
    if (!is_.stoklar.empty()) return {is_.stoklar.front().genislik, is_.stoklar.front().yukseklik};
    return {3000.0, 1500.0};
}

// The lower limit is a twentieth of the scale at which the plate just fills the canvas: for 1000 x
// 800 and a 3000 x 1500 plate, 0.333 / 20, about 0.0167. The upper limit is fixed. Both plate
// sides must be above zero, as they are divisors.
std::pair<double, double> olcek_siniri(double W, double H, double g, double y) {
    W = std::max(W, 100.0);
    H = std::max(H, 100.0);
    return {std::min(W / g, H / y) / 20.0, EN_BUYUK_OLCEK};
}

Gorunum sigdir(double W, double H, double g, double y) {
    // The minimum of 100 keeps W - 80 and H - 80 positive, so a canvas not yet laid out cannot
    // give a zero or negative scale.
    W = std::max(W, 100.0);
    H = std::max(H, 100.0);
    Gorunum v;
    v.olcek = std::min((W - 80.0) / g, (H - 80.0) / y);
    v.ox = (W - g * v.olcek) / 2.0;
    // oy is the canvas y of the plate's bottom edge, hence the plus sign. A 3000 x 1500 plate in
    // 1000 x 800 gets scale 920 / 3000, is 460 px high, and runs from y = 630 up to y = 170.
    v.oy = (H + y * v.olcek) / 2.0;
    return v;
}

double tekerlek_carpani(int delta) {
    const double d = std::clamp(static_cast<double>(delta), -480.0, 480.0);
    // Being a power, the factor makes opposite turns cancel: 120 gives 1.2 and -120 gives 1 / 1.2.
    // The clamp limits one event to four notches, about 2.07.
    return std::pow(1.2, d / 120.0);
}

std::optional<std::array<double, 4>> kirp_cizgi(double W, double H, double x0, double y0, double x1,
                                                double y1) {
    const double xmin = -KIRPMA_PAYI, ymin = -KIRPMA_PAYI, xmax = W + KIRPMA_PAYI, ymax = H + KIRPMA_PAYI;
    const double dx = x1 - x0, dy = y1 - y0;
    // t0 and t1 bound the part of the segment still inside, as fractions of its length. From x =
    // -120 to 180 on a canvas 100 wide, the left edge raises t0 to 1/3 and the right edge lowers
    // t1 to 0.8, leaving x from -20 to 120.
    double t0 = 0.0, t1 = 1.0;
    const std::array<std::pair<double, double>, 4> kenarlar = {
        {{-dx, x0 - xmin}, {dx, xmax - x0}, {-dy, y0 - ymin}, {dy, ymax - y0}}};
    for (const auto& [p, q] : kenarlar) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it, and dividing by p must be avoided.
        if (p == 0.0) {
            if (q < 0.0) return std::nullopt;
            continue;
        }
        const double r = q / p;
        // A negative p means the segment enters across this edge, a positive one that it leaves.
        // Entering after the exit already found, or the reverse, means nothing is visible.
        if (p < 0.0) {
            if (r > t1) return std::nullopt;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return std::nullopt;
            t1 = std::min(t1, r);
        }
    }
    return std::array<double, 4>{x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy};
}

// Unlike the line clipping this has no "nothing left" result: a rectangle wholly to one side
// collapses onto the margin, with both x or both y values equal.
std::array<double, 4> kirp_dikdortgen(double W, double H, double x0, double y0, double x1, double y1) {
    auto kx = [&](double v) { return std::max(-KIRPMA_PAYI, std::min(W + KIRPMA_PAYI, v)); };
    auto ky = [&](double v) { return std::max(-KIRPMA_PAYI, std::min(H + KIRPMA_PAYI, v)); };
    return {kx(x0), ky(y0), kx(x1), ky(y1)};
}

bool gorunur_mu(const Gorunum& g, double W, double H, const std::array<double, 4>& k) {
    // The y axis flips between sheet and canvas, so the upper left corner takes the box's largest
    // y. The box must be ordered as nokta_kutusu returns it.
    const Nokta sol_ust = g.ekran(k[0], k[3]);
    const Nokta sag_alt = g.ekran(k[2], k[1]);
    return !(sag_alt.x < -GORUNUR_PAYI || sag_alt.y < -GORUNUR_PAYI || sol_ust.x > W + GORUNUR_PAYI ||
             sol_ust.y > H + GORUNUR_PAYI);
}

std::array<double, 4> nokta_kutusu(const Nokta_listesi& n) {
    // An empty list gives a zero box at the origin, which callers cannot tell from a single point
    // at (0, 0).
    if (n.empty()) return {0, 0, 0, 0};
    std::array<double, 4> k = {n[0].x, n[0].y, n[0].x, n[0].y};
    for (const Nokta& p : n) {
        k[0] = std::min(k[0], p.x);
        k[1] = std::min(k[1], p.y);
        k[2] = std::max(k[2], p.x);
        k[3] = std::max(k[3], p.y);
    }
    return k;
}

double cetvel_adimi(double olcek) {
    for (double a : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0})
        if (a * olcek >= 60.0) return a;
    return 5000.0;
}

std::vector<CetvelIsareti> cetvel_isaretleri(double bas, double son, double adim) {
    std::vector<CetvelIsareti> s;
    // The negated comparison also rejects a NaN step, which would otherwise pass into the loop.
    if (!(adim > 0.0) || !std::isfinite(bas) || !std::isfinite(son)) return s;
    // A view far wider than any sheet would ask for millions of ticks.
    if ((son - bas) / adim > 100000.0) return s;
    // Starting at the multiple at or below bas keeps labels on round values, also for negative
    // positions. From 130 to 250 with step 100 the labels are 100 and 200, and the small ticks run
    // on to 290, past son.
    for (double v = std::floor(bas / adim) * adim; v <= son; v += adim)
        for (int k = 0; k < 10; ++k)
            s.push_back({v + k * adim / 10.0, k == 0 ? 11 : k == 5 ? 6 : 3, k == 0});
    return s;
}

// Negative zero compares equal to 0.0 and is replaced by it, so no "-0" is shown.
std::string sayi_metni(double v) { return tek_okunur(g_bicimi(v == 0.0 ? 0.0 : v)); }

std::string levha_ozeti(const Is& is_, int aktif) {
    // aktif counts from zero and must name an existing sheet; at throws otherwise, also for the -1
    // that stands for no active sheet.
    const Levha& l = is_.levhalar.at(static_cast<std::size_t>(aktif));
    // the stock's name as its user wrote it, whatever words of ours it holds
    const std::string stok = l.stok_no >= 0 && static_cast<std::size_t>(l.stok_no) < is_.stoklar.size()
                                 ? oldugu_gibi(gosterilen_stok_adi(is_.stoklar[static_cast<std::size_t>(l.stok_no)].ad))
                                 : std::string("Levha");
    double kullanim = 0.0;
    // A usage that cannot be computed shows as 0.0 instead of costing the whole line.
    try {
        kullanim = is_.levha_kullanimi(l);
    } catch (const Hata&) {
    }
    return "Sonuç" + std::to_string(aktif + 1) + "/" + std::to_string(is_.levhalar.size()) + "  •  " + stok + " " +
           sabit(l.genislik, 0) + "x" + sabit(l.yukseklik, 0) + "  •  %" + sabit(kullanim, 1) +
           " kullanım  •  " + std::to_string(l.parcalar.size()) + " parça";
}

std::string is_ozeti(const Is& is_) {
    if (is_.parcalar.empty()) return "";
    long long toplam = 0;
    for (const auto& p : is_.parcalar) toplam += p->adet;
    return "Yerleşim yok  •  " + std::to_string(is_.parcalar.size()) + " parça türü, " + std::to_string(toplam) +
           " parça";
}

// A 1920 x 1040 area at the origin gives "1400x860+10+10". One of 1366 x 728 gives "1346x678+0+0":
// the size shrinks first, and the offset is only what room remains, at most 10.
std::string normal_geometri(int x, int y, int genislik, int yukseklik) {
    constexpr int PAY_X = 20, PAY_Y = 50;  // the offset and the frame: borders, title bar
    const int g = std::max(200, std::min(1400, genislik - PAY_X));
    const int h = std::max(200, std::min(860, yukseklik - PAY_Y));
    const int gx = x + std::clamp(genislik - PAY_X - g, 0, 10);
    const int gy = y + std::clamp(yukseklik - PAY_Y - h, 0, 10);
    return std::to_string(g) + "x" + std::to_string(h) + "+" + std::to_string(gx) + "+" + std::to_string(gy);
}

std::string pencere_basligi(const Is& is_) {
    std::string ad;
    // The job's one name: its file once saved, else the name the nest task
    // gave it, else "Yeni iş".
    if (is_.dosya_yolu && !is_.dosya_yolu->empty())
        ad = std::filesystem::path(*is_.dosya_yolu).filename().string();
    else if (!ascii_kirp(is_.ad).empty())
        ad = is_.ad;
    else
        ad = t("Yeni iş");
    return ad + (is_.degisti ? " *" : "") + " - VELMORAK";
}

std::string onerilen_dosya_adi(const std::string& is_adi, const std::string& zaman) {
    std::string s;
    const auto* b = reinterpret_cast<const uint8_t*>(is_adi.data());
    const int32_t n = static_cast<int32_t>(is_adi.size());
    for (int32_t i = 0; i < n;) {
        const int32_t bas = i;
        UChar32 c;
        // U8_NEXT moves i past one whole character and sets c negative for malformed bytes, which
        // therefore become "_". Accepted characters are copied as their original bytes, so
        // "Kapı/2" yields "Kapı_2.nest".
        U8_NEXT(b, i, n, c);
        const bool kabul = c >= 0 && (u_isalnum(c) || c == '-' || c == '_' || c == ' ' || c == '.');
        if (kabul)
            s.append(is_adi, static_cast<std::size_t>(bas), static_cast<std::size_t>(i - bas));
        else
            s += '_';
    }
    const auto bos = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && bos(s.back())) s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && bos(s[k])) ++k;
    s.erase(0, k);
    // Only a name that was empty or all spaces gets here, since rejected characters leave a "_"
    // behind.
    if (s.empty()) s = "yerlesim_" + zaman;
    return s + ".nest";
}

std::string profil_anahtari(const Json& m) {
    if (!m.is_object() || !m.contains("gaz") || !m.contains("kalinlik"))
        throw DegerHatasi("Malzemede gaz ya da kalınlık yok");
    const Json& gaz = m["gaz"];
    // A gas that is not a string is keyed by its JSON text, so it still gives a usable key.
    const std::string g = gaz.is_string() ? gaz.get<std::string>() : gaz.dump();
    const auto k = as_number(m["kalinlik"]);
    if (!k || !std::isfinite(*k)) throw DegerHatasi("Kalınlık sayı değil");
    return g + "|" + g_bicimi(*k);
}

// Only the measuring mode uses olcum_metni: once there is a measurement, it replaces the
// instruction.
std::string mod_ipucu(const std::string& mod, const std::string& olcum_metni) {
    if (mod == "olc")
        return !olcum_metni.empty() ? olcum_metni : "ÖLÇÜM: iki noktaya tıklayın (Esc ile çık)";
    if (mod == "elle_sira")
        return "MANUEL SIRALAMA: parçalara sırayla tıklayın ya da üzerlerinden sürükleyin — bitince Esc";
    if (mod == "sira_bag") return "SIRA BAĞLA: önce kesilecek parçadan sonra kesilecek parçaya sürükleyin — Esc ile çık";
    if (mod == "baslangic") return "BAŞLANGIÇ NOKTASI: konturun üstüne tıklayın (aynı parçaların hepsine) — Esc ile çık";
    if (mod == "mikro") return "MİKRO BAĞLANTI: konturun üstüne tıklayın — Esc ile çık";
    if (mod == "sogutma") return "SOĞUTMA NOKTASI: dış konturun üstüne tıklayın — Esc ile çık";
    if (mod == "duraklama") return "DURAKLAMA: parçaya tıklayın (ekle / kaldır) — Esc ile çık";
    if (mod == "teknik_sil") return "TEKNİK SİL: elle konmuş noktaya tıklayın — Esc ile çık";
    return "";
}

}  // namespace velmorak::nest
