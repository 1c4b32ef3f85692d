/*
 * Turns one sheet of a job into drawing items on a canvas: plate, copies with holes, compensated
 * outlines, labels, cutting path and rulers. levha_ciz clears the canvas and adds items from back
 * to front, so the order of its steps decides what covers what. Sheet coordinates grow upwards and
 * pass through the view's scale and origin to become pixels, which grow downwards. Contours and
 * compensated outlines come from two caches in the canvas state that outlive a redraw. The path
 * drawing shares that state and hands back the status text that the sheet drawing returns to its
 * caller.
 */
#include "nest_window/levha_cizimi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "cam/kesim_plani.h"
#include "core/dil.h"
#include "core/errors.h"
#include "engine/nest_motor.h"
#include "nest_window/yazi.h"

namespace velmorak::nest {

namespace {

// Mixes v into h so that the order of the fields counts: a copy at x 10, y 20 normally hashes
// differently from one at x 20, y 10.
void karistir(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

// Hashes the bit pattern. -0.0 compares equal to 0.0 but differs from it in the sign bit, so
// without the first step two equal keys could get different hashes and the lookup would miss.
std::size_t cift_karma(double v) {
    if (v == 0.0) v = 0.0;  // -0 and 0 are equal keys
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return std::hash<std::uint64_t>{}(b);
}

// Appends the eight raw bytes, so no digits are lost to rounding and the fixed width needs no
// separator. The resulting key may contain zero bytes and has to be handled by its length, not as
// a C string.
void cift_ekle(std::string& s, double v) {
    if (v == 0.0) v = 0.0;
    char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    s.append(b, sizeof v);
}

Oge cizgi_ogesi(std::vector<double> xy, std::string renk, double kalinlik = 1.0, std::vector<int> tire = {}) {
    Oge o;
    o.tur = Oge::CIZGI;
    o.xy = std::move(xy);
    o.renk = std::move(renk);
    o.kalinlik = kalinlik;
    o.tire = std::move(tire);
    return o;
}

Oge yazi_ogesi(double x, double y, std::string metin, std::string renk, YaziTipi yazi, std::string capa,
               bool cevir = false) {
    Oge o;
    o.cevir = cevir;
    o.tur = Oge::YAZI;
    o.xy = {x, y};
    o.metin = std::move(metin);
    o.renk = std::move(renk);
    o.yazi = std::move(yazi);
    o.capa = std::move(capa);
    return o;
}

}  // namespace

// The key is the part's address and its pose; the geometry takes no part. A part changed in place
// under the same pointer therefore keeps finding its earlier contours until the cache is emptied.
std::size_t KonturOnbellegi::Karma::operator()(const Anahtar& a) const noexcept {
    std::size_t h = std::hash<const void*>{}(a.p);
    karistir(h, cift_karma(a.aci));
    karistir(h, cift_karma(a.x));
    karistir(h, cift_karma(a.y));
    karistir(h, a.ayna ? 1u : 0u);
    return h;
}

// Gives the contours and bounding box of a placed copy in sheet coordinates, computing them on a
// miss. The reference points into the map, and a later call may empty the map or overwrite the
// entry, so finish with it before asking for another copy.
const KonturOnbellegi::Kayit& KonturOnbellegi::al(const Is& is_, const Yerlesim& y) {
    if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size())
        throw DegerHatasi("Yerleşim geçersiz parça türüne bakıyor: " + std::to_string(y.tur));
    const std::shared_ptr<Parca>& p = is_.parcalar[static_cast<std::size_t>(y.tur)];
    const Anahtar a{p.get(), y.aci, y.x, y.y, y.ayna};
    auto it = m_.find(a);
    // The address of a part that is gone may come back for a new part: the
    // entry counts only while its own part is still alive.
    if (it != m_.end() && it->second.parca.lock() == p) return it->second;
    // The whole map is dropped once it has outgrown AZAMI, but just for a new key: an outdated
    // entry under the same key is overwritten below and adds nothing to the size.
    if (it == m_.end() && m_.size() > AZAMI) m_.clear();
    Kayit k;
    k.parca = p;
    k.k = parca_konturlari(*p, y);
    k.kutu = nokta_kutusu(k.k.dis);
    auto [yer, _] = m_.insert_or_assign(a, std::move(k));
    return yer->second;
}

// Gives the compensated outlines of copy `idx`, cached under a text key built from what affects
// them: part, pose, the copy's merged kerf settings and the part's direction settings. `a_levha`
// has to hold the settings of this same sheet. An index outside the copies, or a type outside the
// parts, throws from at().
const std::vector<TelafiKonturu>& TelafiOnbellegi::al(const Is& is_, const Levha& levha, int idx,
                                                      const Json& a_levha) {
    const Yerlesim& y = levha.parcalar.at(static_cast<std::size_t>(idx));
    const std::shared_ptr<Parca>& p = is_.parcalar.at(static_cast<std::size_t>(y.tur));
    const Json a = yerlesim_ayarlari(a_levha, *p, &levha, idx);
    std::string k;
    k.reserve(160);
    char b[32];
    std::snprintf(b, sizeof b, "%p", static_cast<const void*>(p.get()));
    k += b;
    cift_ekle(k, y.aci);
    k += y.ayna ? '1' : '0';
    // The position belongs in the key because the stored outlines are in sheet coordinates: the
    // same part moved by 1 needs its own entry.
    cift_ekle(k, y.x);
    cift_ekle(k, y.y);
    // The bar keeps neighbouring values apart; without it 1 followed by 23 would read the same as
    // 12 followed by 3. A setting that is absent and one that is explicitly null give the same
    // key.
    for (const char* ad : {"kerf_dis", "kerf_ic", "kerf_mod", "kerf_kose", "kerf_aktif"}) {
        k += '|';
        k += a.contains(ad) ? a[ad].dump() : "null";
    }
    k += '|';
    if (p->kerf_yon) {
        std::vector<std::pair<std::string, std::string>> ciftler;
        if (p->kerf_yon->is_object())
            for (auto it = p->kerf_yon->begin(); it != p->kerf_yon->end(); ++it)
                ciftler.emplace_back(it.key(), it.value().dump());
        // Sorted, so the key does not depend on the order in which the object lists its members.
        std::sort(ciftler.begin(), ciftler.end());
        for (const auto& [a1, b1] : ciftler) k += a1 + ":" + b1 + ",";
        if (!p->kerf_yon->is_object()) k += p->kerf_yon->dump();
    }
    // Counts stand in for the geometry: a part edited in place gets a new key when its number of
    // holes or outline points changes.
    k += '|' + std::to_string(p->delikler.size()) + '|' + std::to_string(p->dis.size());
    auto it = m_.find(k);
    if (it != m_.end()) return it->second;
    if (m_.size() > AZAMI) m_.clear();
    std::vector<TelafiKonturu> s;
    ++hesaplama;
    try {
        s = parca_telafisi(is_, *p, &y, &levha, idx);
    } catch (const std::exception&) {
        // A failed computation is stored as an empty list. The copy is then drawn without
        // compensated outlines, and the failure is not repeated on each redraw while the entry
        // lasts.
        s.clear();
    }
    return m_.emplace(std::move(k), std::move(s)).first->second;
}

std::string gosterilen_malzeme_etiketi(const Is& is_) {
    return is_.gosterilen_malzeme_etiketi();
}

// Null for a negative index or one past the end, which callers take as "no sheet to show". The
// pointer leads into the job's sheet list and holds until that list changes.
const Levha* aktif_levha(const Is& is_, int aktif) {
    if (aktif < 0 || static_cast<std::size_t>(aktif) >= is_.levhalar.size()) return nullptr;
    return &is_.levhalar[static_cast<std::size_t>(aktif)];
}

// Orders the copies by part area, largest first. Holes are painted as filled shapes, so a small
// part nested in a larger one's hole would vanish if it were drawn before the larger part. Equal
// areas keep their index order: areas 50, 200, 50 give 1, 0, 2. An unknown part type counts as
// area 0 and so goes to the end.
std::vector<int> cizim_sirasi(const Is& is_, const Levha& l) {
    std::vector<int> s(l.parcalar.size());
    std::iota(s.begin(), s.end(), 0);
    auto alan = [&](int i) {
        const int t = l.parcalar[static_cast<std::size_t>(i)].tur;
        return t >= 0 && static_cast<std::size_t>(t) < is_.parcalar.size() ? is_.parcalar[static_cast<std::size_t>(t)]->alan
                                                                            : 0.0;
    };
    std::stable_sort(s.begin(), s.end(), [&](int a, int b) { return alan(a) > alan(b); });
    return s;
}

// Flattens points into x, y, x, y pixel values and turns the y axis over. With scale 2 and origin
// (10, 100) the point (5, 20) becomes 10 + 5 * 2 = 20 and 100 - 20 * 2 = 60.
std::vector<double> duz(const Gorunum& g, const Nokta_listesi& n) {
    std::vector<double> s;
    s.reserve(n.size() * 2);
    const double o = g.olcek, x0 = g.ox, y0 = g.oy;
    for (const Nokta& p : n) {
        s.push_back(x0 + p.x * o);
        s.push_back(y0 - p.y * o);
    }
    return s;
}

// Draws each segment as an item of its own, cut to the canvas first, so a line reaching far
// outside at high zoom costs no more dashes than the canvas shows. Six values are three points and
// give two segments; a single point gives none.
void kesikli_cizgi(CizimYuzeyi& y, const std::vector<double>& xy, const std::string& renk, std::vector<int> tire,
                   double kalinlik) {
    const double W = y.genislik(), H = y.yukseklik();
    for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
        auto k = kirp_cizgi(W, H, xy[i], xy[i + 1], xy[i + 2], xy[i + 3]);
        if (!k) continue;
        y.ekle(cizgi_ogesi({(*k)[0], (*k)[1], (*k)[2], (*k)[3]}, renk, kalinlik, tire));
    }
}

// Puts eight dark copies one pixel around the position and the coloured text on top, which keeps
// it readable over any fill. The coloured one has to come last, and one call adds nine items.
void golgeli_yazi(CizimYuzeyi& y, double x, double yy, const std::string& metin, const std::string& renk,
                  YaziTipi yazi, const std::string& capa, int kopya, bool cevir) {
    static constexpr int OFSET[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    for (const auto& o : OFSET) {
        Oge g = yazi_ogesi(x + o[0], yy + o[1], metin, "#0B0F19", yazi, capa, cevir);
        g.kopya = kopya;
        y.ekle(std::move(g));
    }
    Oge g = yazi_ogesi(x, yy, metin, renk, yazi, capa, cevir);
    g.kopya = kopya;
    y.ekle(std::move(g));
}

// Draws the plate's border and its margin line. A `sekil` with a non-empty "dis" ring is drawn as
// polygons, holes included, and `gen` and `yuk` are then ignored; otherwise the plate is a
// rectangle.
void plaka_ciz(const Gorunum& g, CizimYuzeyi& y, double gen, double yuk, double marj, const Json* sekil) {
    const double W = y.genislik(), H = y.yukseklik();
    // A NaN or infinite margin becomes 0, which the tests below take as no margin line.
    const double m = std::isfinite(marj) ? marj : 0.0;
    if (sekil && sekil->is_object() && sekil->contains("dis") && !(*sekil)["dis"].empty()) {
        auto noktalar = [](const Json& j) {
            Nokta_listesi n;
            for (const Json& p : j)
                if (p.is_array() && p.size() >= 2) n.push_back({p[0].get<double>(), p[1].get<double>()});
            return n;
        };
        const Nokta_listesi dis = noktalar((*sekil)["dis"]);
        std::vector<Nokta_listesi> halkalar{dis};
        if (sekil->contains("delikler") && (*sekil)["delikler"].is_array())
            for (const Json& d : (*sekil)["delikler"]) halkalar.push_back(noktalar(d));
        for (const Nokta_listesi& h : halkalar) {
            Oge o;
            o.tur = Oge::POLIGON;
            o.xy = duz(g, h);
            o.dolgu = "";
            o.renk = LEVHA_RENGI;
            o.kalinlik = 2;
            y.ekle(std::move(o));
        }
        if (m > 0.0) {
            std::optional<Nokta_listesi> ic;
            try {
                ic = _ofset(dis, -m, true);
            } catch (const Hata&) {
            }
            // Too large a margin leaves nothing: the outline itself is drawn.
            Oge o;
            o.tur = Oge::POLIGON;
            // Besides a failed offset, a result of fewer than three points also falls back to the
            // outline, since it encloses nothing.
            o.xy = duz(g, ic && ic->size() >= 3 ? *ic : dis);
            o.dolgu = "";
            o.renk = "#B0B7C3";
            y.ekle(std::move(o));
        }
        return;
    }
    const Nokta a = g.ekran(0, 0), b = g.ekran(gen, yuk);
    // `a` is the lower left corner and `b` the upper right one. On screen the upper corner has the
    // smaller y, so b.y goes in before a.y to give left, top, right, bottom.
    const auto k = kirp_dikdortgen(W, H, a.x, b.y, b.x, a.y);
    Oge o;
    o.tur = Oge::DIKDORTGEN;
    o.xy = {k[0], k[1], k[2], k[3]};
    o.renk = LEVHA_RENGI;
    o.kalinlik = 2;
    y.ekle(std::move(o));
    // The margin rectangle needs room on both sides. On a 1000 x 500 plate a margin of 249 still
    // leaves a strip 2 high, while 250 fails the test and no line is drawn.
    if (m > 0.0 && m < std::min(gen, yuk) / 2.0) {
        const Nokta ma = g.ekran(m, m), mb = g.ekran(gen - m, yuk - m);
        const auto mk = kirp_dikdortgen(W, H, ma.x, mb.y, mb.x, ma.y);
        Oge r;
        r.tur = Oge::DIKDORTGEN;
        r.xy = {mk[0], mk[1], mk[2], mk[3]};
        r.renk = "#9CA3AF";
        r.tire = {5, 3};
        y.ekle(std::move(r));
    }
}

double CizimYuzeyi::yazi_genisligi(const std::string& metin, const YaziTipi& yazi, bool) const {
    // About three quarters of the size in points per letter, as the
    // proportional fonts of the canvas take on average.
    std::size_t harf = 0;
    // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "Sonuç1"
    // has seven bytes but six letters, so at size 13 it is taken as 6 * 0.75 * 13 = 58.5 wide.
    for (unsigned char c : metin) harf += (c & 0xC0) != 0x80;
    return static_cast<double>(harf) * 0.75 * yazi.boy;
}

namespace {

// The axis marker sits at a fixed pixel distance from the lower left corner of the canvas, so it
// neither moves nor grows with the view.
void eksen_ciz(CizimYuzeyi& y) {
    const double H = y.yukseklik();
    const std::string r = "#E5E7EB";
    y.ekle(cizgi_ogesi({40, H - 40, 90, H - 40}, r));
    y.ekle(cizgi_ogesi({40, H - 40, 40, H - 90}, r));
    Oge k;
    k.tur = Oge::DIKDORTGEN;
    k.xy = {36, H - 44, 44, H - 36};
    k.renk = r;
    y.ekle(std::move(k));
    y.ekle(yazi_ogesi(96, H - 32, "X", r, {"Segoe UI", 9, ""}, "center", true));
    y.ekle(yazi_ogesi(32, H - 96, "Y", r, {"Segoe UI", 9, ""}, "center", true));
}

// The material label "<material>-<thickness>-<Gas>" in `oda` pixels: a
// name too long for it is shortened with "…" and the thickness and the gas
// stay whole; when not even those fit, the label as a whole is shortened.
std::string malzeme_etiketi_sigdir(const std::string& etiket, double oda,
                                   const std::function<double(const std::string&)>& olc) {
    if (olc(etiket) <= oda) return etiket;
    const std::size_t gaz = etiket.rfind('-');
    // Searching from the back leaves dashes inside the material name with the name. In
    // "Steel-2-N2" the last dash is at 7 and the one before at 5, which gives "Steel" and the tail
    // "-2-N2". The test for 0 keeps gaz - 1 from wrapping round.
    const std::size_t kalinlik = gaz == 0 || gaz == std::string::npos ? std::string::npos : etiket.rfind('-', gaz - 1);
    if (kalinlik != std::string::npos && kalinlik > 0) {
        const std::string son = etiket.substr(kalinlik);
        const double ad_odasi = oda - olc(son);
        const std::string ad = sigdir_metin(etiket.substr(0, kalinlik), ad_odasi, olc);
        // A name reduced to the bare ellipsis says nothing, so that case falls through and the
        // label is shortened as a whole.
        if (ad != "…" && olc(ad + son) <= oda) return ad + son;
    }
    return sigdir_metin(etiket, oda, olc);
}

// Writes the sheet name, the material label and the tool hint. The returned status text is empty
// while the cutting path or a simulation is on, because the path drawing supplies the status then.
std::optional<std::string> ust_yazilar(const Is& is_, const TuvalDurumu& d, CizimYuzeyi& y,
                                       const CizimEklentileri& ek) {
    const double W = y.genislik();
    std::optional<std::string> durum;
    const bool yol_var = d.yol_goster || d.sim.has_value();
    double sol = 6;  // where the material label may begin
    if (aktif_levha(is_, d.aktif)) {
        const std::string ad = "Sonuç" + std::to_string(d.aktif + 1);
        const YaziTipi yazi{"Segoe UI", 13, ""};
        y.ekle(yazi_ogesi(6, 6, ad, "white", yazi, "nw", true));
        // Moves the label's left limit past the sheet name. With a name 58.5 wide this gives 6 +
        // 58.5 + 16 = 80.5, and on a canvas 800 wide the label has 800 - 10 - 80.5 = 709.5 left.
        sol += y.yazi_genisligi(ad, yazi, true) + 16;
        if (!yol_var) durum = levha_ozeti(is_, d.aktif);
    } else if (!yol_var) {
        durum = is_ozeti(is_);
    }
    const YaziTipi yazi{"Segoe UI Semibold", 13, ""};
    y.ekle(yazi_ogesi(W - 10, 6, malzeme_etiketi_sigdir(gosterilen_malzeme_etiketi(is_), W - 10 - sol, [&](const std::string& m) {
                          return y.yazi_genisligi(m, yazi, false);
                      }),
                      "#FFD400", yazi, "ne"));
    // The tool's hint goes under the sheet name and the material label (13
    // px fonts from y 6), so a long measurement never runs beneath them.
    if (d.mod != "sec")
        y.ekle(yazi_ogesi(W / 2, 32, mod_ipucu(d.mod, ek.olcum_metni ? ek.olcum_metni() : std::string()),
                          "#38BDF8", {"Segoe UI", 10, "bold"}, "n", true));
    return durum;
}

}  // namespace

namespace {

// The pixel the canvas draws a coordinate on: rounded half away from zero
// and held to 16 bits, as X takes its points.
long long piksel(double v) {
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    if (std::isnan(v)) return 0;
    // Both signs round away from zero: 2.5 becomes 3 and -2.5 becomes -3. The clamp comes before
    // the conversion, so huge or infinite values stay within the integer's range.
    const double r = v > 0 ? std::floor(v + 0.5) : -std::floor(-v + 0.5);
    return static_cast<long long>(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

// Paints a copy's holes into one bitmap item instead of one polygon per hole. A first pass finds
// the visible box of the holes, a second fills the bits inside it. `maske` marks the pixels that
// belong to a hole or its edge, `resim` those of the edge alone. Returns nothing when no hole
// reaches the canvas.
std::optional<Oge> delik_resmi(const Gorunum& g, double W, double H, const std::vector<Nokta_listesi>& delikler,
                               const std::string& kenar) {
    const long long gw = std::max(1LL, static_cast<long long>(W)), gh = std::max(1LL, static_cast<long long>(H));
    // Each hole's points as the canvas would get them for its polygon
    // (pikselde_sadelestir), on the pixels it draws them on: made once for
    // both passes, hole after hole in one list (`bas` where each begins).
    std::vector<std::pair<long long, long long>> tum, q;
    std::vector<std::size_t> bas;
    bas.reserve(delikler.size() + 1);
    for (const Nokta_listesi& h : delikler) {
        // Written for a degenerate hole too, so that `bas` keeps one start per hole and index d
        // fits both lists. Holes with 4, 0 and 5 stored points give 0, 4, 4 and the closing 9.
        bas.push_back(tum.size());
        if (h.size() < 3) continue;
        const std::vector<double> xy = pikselde_sadelestir(duz(g, h), 3);
        for (std::size_t i = 0; i + 1 < xy.size(); i += 2) tum.emplace_back(piksel(xy[i]), piksel(xy[i + 1]));
    }
    bas.push_back(tum.size());
    // Loads hole d into the shared list `q`, which `kutu` and the drawing steps then read, so it
    // has to run before them for each hole. False means the hole has too few points to enclose
    // anything.
    auto noktalar = [&](std::size_t d) {
        q.assign(tum.begin() + static_cast<long>(bas[d]), tum.begin() + static_cast<long>(bas[d + 1]));
        return delikler[d].size() >= 3;
    };
    auto kutu = [&](long long& a0, long long& b0, long long& a1, long long& b1) {
        // With no points the box stays inverted, its right edge below its left one, and the
        // visibility tests after it reject the hole.
        a0 = b0 = std::numeric_limits<long long>::max();
        a1 = b1 = std::numeric_limits<long long>::min();
        for (const auto& [x, yy] : q) a0 = std::min(a0, x), a1 = std::max(a1, x), b0 = std::min(b0, yy), b1 = std::max(b1, yy);
    };
    // The box of what shows: every pixel a hole touches lies in the box of
    // its rounded points.
    long long x0 = gw, y0 = gh, x1 = -1, y1 = -1;
    for (std::size_t d = 0; d < delikler.size(); ++d) {
        if (!noktalar(d)) continue;
        long long a0, b0, a1, b1;
        kutu(a0, b0, a1, b1);
        // The box's last pixel is gw - 1, so a hole starting at gw is already outside. One
        // spanning -5 to 20 on a canvas 800 wide counts as 0 to 20.
        if (a1 < 0 || b1 < 0 || a0 >= gw || b0 >= gh) continue;
        x0 = std::min(x0, std::max(a0, 0LL)), x1 = std::max(x1, std::min(a1, gw - 1));
        y0 = std::min(y0, std::max(b0, 0LL)), y1 = std::max(y1, std::min(b1, gh - 1));
    }
    // The box began inverted and remains so when no hole touched the canvas.
    if (x1 < x0 || y1 < y0) return std::nullopt;
    Oge o;
    o.tur = Oge::RESIM;
    o.xy = {static_cast<double>(x0), static_cast<double>(y0)};
    o.resim_gen = static_cast<int>(x1 - x0 + 1);
    o.resim_yuk = static_cast<int>(y1 - y0 + 1);
    // Rows are padded to whole bytes: 21 pixels need (21 + 7) / 8 = 3 bytes.
    const std::size_t satir = (static_cast<std::size_t>(o.resim_gen) + 7) / 8;
    o.resim.assign(satir * static_cast<std::size_t>(o.resim_yuk), 0);
    o.maske.assign(o.resim.size(), 0);
    o.renk = kenar;
    o.dolgu = ZEMIN;
    // Sets one pixel, ignoring those outside the box. Bits are added and not cleared, so a later
    // hole's filling cannot wipe out an edge already drawn by an earlier one.
    auto koy = [&](long long x, long long yy, bool cizgi) {
        if (x < x0 || x > x1 || yy < y0 || yy > y1) return;
        const std::size_t i = static_cast<std::size_t>(yy - y0) * satir + static_cast<std::size_t>(x - x0) / 8;
        // The lowest bit is the leftmost pixel of its byte: pixel 10 of a row is bit 2 of byte 1.
        const auto bit = static_cast<unsigned char>(1u << ((x - x0) % 8));
        o.maske[i] |= bit;
        if (cizgi) o.resim[i] |= bit;
    };
    std::vector<std::pair<long long, double>> kesisim;  // row, x where an edge crosses it
    for (std::size_t d = 0; d < delikler.size(); ++d) {
        if (!noktalar(d)) continue;
        long long a0, b0, a1, b1;
        kutu(a0, b0, a1, b1);
        if (a1 < x0 || b1 < y0 || a0 > x1 || b0 > y1) continue;
        const std::size_t n = q.size();
        // The inside: the pixels the even-odd rule takes in, a pixel on an
        // edge taken where the inside lies to its right or below (X's rule;
        // its pixel (x, y) is the point (x, y)). Each edge gives the rows it
        // crosses, so a hole costs its edges and its pixels.
        kesisim.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto [ax, ay] = q[i];
            const auto [bx, by] = q[(i + 1) % n];
            if (ay == by) continue;
            // The lower end of an edge is left out so that two edges meeting at a corner do not
            // both count it. An edge from y 2 to 5 gives rows 2, 3 and 4, and its neighbour from 5
            // to 8 begins at 5. Horizontal edges cross no row and were skipped, which also avoids
            // dividing by zero. Rows outside the box are cut off beforehand.
            for (long long r = std::max(std::min(ay, by), y0); r <= std::min(std::max(ay, by) - 1, y1); ++r)
                kesisim.emplace_back(r, static_cast<double>(ax) + static_cast<double>(r - ay) *
                                                                     static_cast<double>(bx - ax) / static_cast<double>(by - ay));
        }
        // Sorting by row and then by x puts each row's entry and exit next to each other, which
        // the pairing below relies on.
        std::sort(kesisim.begin(), kesisim.end());
        for (std::size_t k = 0; k + 1 < kesisim.size();) {
            if (kesisim[k + 1].first != kesisim[k].first) {
                ++k;  // an odd crossing left at a row's end (never, on a closed ring)
                continue;
            }
            const long long r = kesisim[k].first;
            // Crossings at 3.2 and 7.5 fill pixels 4 to 7. Crossings at exactly 3 and 7 fill 3 to
            // 6: the left edge pixel is taken and the right one is left to the outline.
            const long long s0 = std::max(x0, static_cast<long long>(std::ceil(kesisim[k].second)));
            const long long s1 = std::min(x1, static_cast<long long>(std::ceil(kesisim[k + 1].second)) - 1);
            for (long long x = s0; x <= s1; ++x) koy(x, r, false);
            k += 2;
        }
        // The outline as X draws a line one pixel wide: the pixels within
        // half a pixel of each edge between its ends, and each point's own.
        for (std::size_t i = 0; i < n; ++i) {
            const auto [ax, ay] = q[i];
            const auto [bx, by] = q[(i + 1) % n];
            // Done before the length test, so a hole whose points all fall on one pixel still
            // shows as a dot.
            koy(ax, ay, true);
            const double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
            const double L = std::hypot(dx, dy);
            if (L == 0) continue;
            const double ux = dx / L, uy = dy / L;
            // Per row, only about the edge's crossing: a long edge costs its
            // pixels, never its box.
            const double yar = uy != 0 ? 0.5 / std::abs(uy) + 1 : 0;
            // Half a pixel measured across the edge is 0.5 / |uy| along a row; the extra 1 covers
            // rounding. At 45 degrees that is about 1.7 pixels to either side of the crossing. A
            // horizontal edge has no single crossing, so its full x range is tested.
            for (long long yy = std::max(std::min(ay, by) - 1, y0); yy <= std::min(std::max(ay, by) + 1, y1); ++yy) {
                long long xa = std::max(std::min(ax, bx) - 1, x0), xb = std::min(std::max(ax, bx) + 1, x1);
                if (dy != 0) {
                    const double xc = static_cast<double>(ax) + static_cast<double>(yy - ay) * dx / dy;
                    xa = std::max(xa, static_cast<long long>(std::floor(xc - yar)));
                    xb = std::min(xb, static_cast<long long>(std::ceil(xc + yar)));
                }
                for (long long x = xa; x <= xb; ++x) {
                    const double px = static_cast<double>(x - ax), py = static_cast<double>(yy - ay);
                    // `t` is how far along the edge the pixel lies and `w` its distance from the
                    // line. For the edge (0, 0) to (4, 0), pixel (2, 1) has t = 2 and w = -1, so
                    // it is too far off to be drawn.
                    const double t = px * ux + py * uy, w = px * uy - py * ux;
                    if (t >= 0 && t <= L && std::abs(w) <= 0.5) koy(x, yy, true);
                }
            }
        }
    }
    return o;
}

// Redraws the canvas for the current state. `hizli` keeps to the plate, the copies' shapes and the
// closing overlays, leaving out compensation, labels, groups, techniques and path, which cost the
// most or clutter a moving view. The caller gets the status text, if there is one.
CizimSonucu levha_ciz(const Is& is_, const Motor* motor, TuvalDurumu& d, CizimYuzeyi& y, bool hizli,
                      const CizimEklentileri& ek) {
    CizimSonucu sonuc;
    y.temizle();
    const Levha* l = aktif_levha(is_, d.aktif);
    const Gorunum& g = d.g;
    const double W = y.genislik(), H = y.yukseklik();
    auto marj_al = [&](int stok_no) {
        if (motor && stok_no >= 0 && static_cast<std::size_t>(stok_no) < is_.stoklar.size()) return motor->marj(stok_no);
        return 0.0;
    };
    // Measurement, axes and top texts go on after everything else so that copies and path cannot
    // cover them.
    auto kapanis = [&] {
        if (d.mod == "olc" && !d.olcum.empty() && ek.olcum) ek.olcum(y);
        eksen_ciz(y);
        auto durum = ust_yazilar(is_, d, y, ek);
        if (durum) sonuc.durum_sol = durum;
    };
    if (!l) {
        if (!is_.stoklar.empty()) {
            // Without a sheet the selected stock's plate is shown instead. The selection is pulled
            // into range: with three stocks, 7 becomes 2 and -1 becomes 0.
            std::size_t i = static_cast<std::size_t>(std::max(0, d.stok_secili));
            if (i >= is_.stoklar.size()) i = is_.stoklar.size() - 1;
            const Stok& s = is_.stoklar[i];
            plaka_ciz(g, y, s.genislik, s.yukseklik, marj_al(static_cast<int>(i)), s.sekil ? &*s.sekil : nullptr);
            const Nokta o = g.ekran(0, 0);
            y.ekle(cizgi_ogesi({o.x - 7, o.y, o.x + 7, o.y}, "#FF2D2D", 2));
            y.ekle(cizgi_ogesi({o.x, o.y - 7, o.x, o.y + 7}, "#FF2D2D", 2));
            y.ekle(yazi_ogesi(6, 6, "Sonuç1", "white", {"Segoe UI", 13, ""}, "nw", true));
        }
        eksen_ciz(y);
        auto durum = ust_yazilar(is_, d, y, ek);
        if (durum) sonuc.durum_sol = durum;
        return sonuc;
    }

    plaka_ciz(g, y, l->genislik, l->yukseklik, marj_al(l->stok_no), is_.levha_sekli(*l));
    // A red cross marks the sheet's origin; its arms are 7 pixels at any zoom because they are
    // added after the conversion.
    const Nokta o = g.ekran(0, 0);
    y.ekle(cizgi_ogesi({o.x - 7, o.y, o.x + 7, o.y}, "#FF2D2D", 2));
    y.ekle(cizgi_ogesi({o.x, o.y - 7, o.x, o.y + 7}, "#FF2D2D", 2));
    // An unset value and 0 both mean that there is no remnant line.
    if (l->artik_x && *l->artik_x != 0.0) {
        const Nokta a = g.ekran(*l->artik_x, 0), b = g.ekran(*l->artik_x, l->yukseklik);
        kesikli_cizgi(y, {a.x, a.y, b.x, b.y}, "#F87171", {6, 3});
    }

    // Order numbers: the plan's order whenever a plan exists, so the numbers
    // at the copies and those of the cut path never disagree.
    std::unordered_map<int, int> sira_no;
    if (!hizli && d.sira_no && d.mod != "elle_sira") {
        try {
            const std::vector<int> sira = d.sim && d.sim->plan ? d.sim->plan->parca_sirasi : parca_sirasi(is_, *l);
            // The order lists copy indexes, so {2, 0, 1} gives copy 2 the number 1. If working out
            // the order throws, the map is emptied and the sheet is drawn without numbers rather
            // than with some of them.
            for (std::size_t k = 0; k < sira.size(); ++k) sira_no.emplace(sira[k], static_cast<int>(k) + 1);
        } catch (const std::exception&) {
            sira_no.clear();
        }
    }
    // The scale test holds above 0.25 pixels per unit; zoomed out further, the outlines would
    // merge with the copies' own edges. Copies with their own compensation are not bound by it.
    const bool telafi_ciz = !hizli && d.telafi_goster && g.olcek * 0.2 > 0.05;
    std::optional<Json> a_levha;
    bool telafi_olabilir = false;
    if (!hizli) {
        // Read once here and reused for the copies. The check that follows spares a sheet without
        // any compensation from computing outlines copy by copy.
        a_levha = levha_ayarlari(is_, l);
        telafi_olabilir = truthy(a_levha->value("kerf_aktif", Json(false))) || !l->telafi.empty();
        // A part may switch compensation on for itself on its technique page.
        for (const Yerlesim& y : l->parcalar) {
            if (telafi_olabilir) break;
            if (y.tur < 0 || static_cast<std::size_t>(y.tur) >= is_.parcalar.size()) continue;
            const Parca& p = *is_.parcalar[static_cast<std::size_t>(y.tur)];
            telafi_olabilir = p.teknik && p.teknik->is_object() && truthy(p.teknik->value("kerf_aktif", Json(false)));
        }
    }

    std::size_t delik_ogesi = 0;
    for (int i : cizim_sirasi(is_, *l)) {
        const Yerlesim& yer = l->parcalar[static_cast<std::size_t>(i)];
        const KonturOnbellegi::Kayit& k = d.kontur.al(is_, yer);
        // The box is tested in sheet coordinates before any item is made, so copies outside the
        // view cost little more than a cache lookup.
        if (!gorunur_mu(g, W, H, k.kutu)) continue;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(yer.tur)];
        const std::string renk = parca_rengi(p.renk_no.value_or(0));
        const bool secili = d.secili.count(i) > 0, cakisma = d.cakisanlar.count(i) > 0;
        // An overlap outranks the selection: a copy that is both gets the overlap colour on its
        // edge, while its fill still shows that it is selected.
        const std::string kenar = cakisma ? CAKISMA_RENGI : secili ? SECIM_RENGI : acik(renk, 0.55);
        Oge dis;
        dis.tur = Oge::POLIGON;
        dis.xy = duz(g, k.k.dis);
        dis.dolgu = acik(renk, secili ? 0.45 : 0.15);
        dis.renk = kenar;
        dis.kalinlik = secili || cakisma ? 2 : 1;
        dis.kopya = i;
        y.ekle(std::move(dis));
        // Each copy's holes are separate polygons while the running total stays within the limit;
        // a copy that would exceed it gets one bitmap and adds nothing to the total. Were the
        // limit 100, copies with 60, 50 and 30 holes would come out as polygons, a bitmap and
        // polygons again, since 60 + 30 still fits.
        if (delik_ogesi + k.k.delikler.size() <= DELIK_OGE_SINIRI) {
            delik_ogesi += k.k.delikler.size();
            for (const Nokta_listesi& h : k.k.delikler) {
                Oge o2;
                o2.tur = Oge::POLIGON;
                o2.xy = duz(g, h);
                // A hole is no real opening but a shape in the background colour laid over the
                // filled outline, so it has to be added after that outline.
                o2.dolgu = ZEMIN;
                o2.renk = kenar;
                o2.kopya = i;
                y.ekle(std::move(o2));
            }
        } else if (std::optional<Oge> r = delik_resmi(g, W, H, k.k.delikler, kenar)) {
            r->kopya = i;
            y.ekle(std::move(*r));
        }
        for (const Nokta_listesi& a : k.k.aciklar) {
            Oge o2 = cizgi_ogesi(duz(g, a), kenar);
            o2.kopya = i;
            y.ekle(std::move(o2));
        }
        // Below this point `a_levha` is filled; in fast mode it is empty and must not be
        // dereferenced.
        if (hizli) continue;
        const Json* ozel_t = ozel_telafi(*l, i);
        // A copy with its own compensation gets its outline regardless of the toggle, the zoom and
        // the sheet's settings. Other copies need the toggle and some compensation on the sheet.
        if ((telafi_ciz || ozel_t) && (telafi_olabilir || ozel_t)) {
            for (const TelafiKonturu& t : d.telafi.al(is_, *l, i, *a_levha)) {
                std::vector<double> xy = duz(g, t.kontur);
                // The outline is drawn as an open line, so its first point is repeated at the end
                // to close the ring.
                if (xy.size() >= 2) {
                    xy.push_back(xy[0]);
                    xy.push_back(xy[1]);
                }
                Oge o2 = cizgi_ogesi(std::move(xy), TELAFI_RENGI, 1, {3, 2});
                o2.kopya = i;
                y.ekle(std::move(o2));
            }
        }
        if (ozel_t) {
            const Nokta a = g.ekran(k.kutu[0], k.kutu[3]);
            Oge o2 = yazi_ogesi(a.x + 3, a.y + 2, "T", TELAFI_RENGI, {"Segoe UI", 8, "bold"}, "nw");
            o2.kopya = i;
            y.ekle(std::move(o2));
        }
        if (d.etiket_goster || d.mod == "elle_sira" || !sira_no.empty()) {
            std::string metin;
            // In manual ordering the label is the copy's place among those picked so far: with
            // picks {4, 1}, copy 1 shows 2 and unpicked copies show nothing. Otherwise the cutting
            // number is used, followed by the part name if names are on, or the name alone when
            // there are no numbers.
            if (d.mod == "elle_sira") {
                auto it = std::find(d.elle_sira.begin(), d.elle_sira.end(), i);
                if (it != d.elle_sira.end()) metin = std::to_string(it - d.elle_sira.begin() + 1);
            } else if (!sira_no.empty()) {
                auto it = sira_no.find(i);
                if (it != sira_no.end()) metin = std::to_string(it->second);
                if (d.etiket_goster) metin += " " + p.ad;
            } else {
                metin = p.ad;
            }
            if (!metin.empty() && !k.k.dis.empty()) {
                // The label sits at the mean of the outline's points, which is not the centre of
                // area: a side with many points, such as a rounded one, pulls it over. A plain 10
                // x 10 square at the origin gives (5, 5).
                double sx = 0, sy = 0;
                for (const Nokta& n : k.k.dis) {
                    sx += n.x;
                    sy += n.y;
                }
                const double c = static_cast<double>(k.k.dis.size());
                const Nokta m = g.ekran(sx / c, sy / c);
                golgeli_yazi(y, m.x, m.y, metin, "#FFFFFF", {"Segoe UI", 10, "bold"}, "center", i);
            }
        }
    }

    if (!hizli && (!sira_no.empty() || d.mod == "elle_sira" || d.mod == "sira_bag")) {
        for (const Json& grup : l->sira_gruplari) {
            std::optional<std::array<double, 4>> u;
            for (int k : grup_indeksleri(grup)) {
                // Indexes that no longer name a copy are skipped; a group left with none gets no
                // frame.
                if (k < 0 || static_cast<std::size_t>(k) >= l->parcalar.size()) continue;
                const auto& b = d.kontur.al(is_, l->parcalar[static_cast<std::size_t>(k)]).kutu;
                if (!u)
                    u = b;
                else
                    u = std::array<double, 4>{std::min((*u)[0], b[0]), std::min((*u)[1], b[1]),
                                              std::max((*u)[2], b[2]), std::max((*u)[3], b[3])};
            }
            if (!u) continue;
            // The 3 is added in sheet units before the conversion, so the gap around the group
            // scales with the zoom. Boxes covering 10 to 50 by 20 to 40 give the corners (7, 43)
            // and (53, 17).
            const Nokta a = g.ekran((*u)[0] - 3, (*u)[3] + 3), b = g.ekran((*u)[2] + 3, (*u)[1] - 3);
            Oge r;
            r.tur = Oge::DIKDORTGEN;
            r.xy = {a.x, a.y, b.x, b.y};
            r.renk = "#A78BFA";
            r.tire = {4, 3};
            y.ekle(std::move(r));
            const std::string yon = grup.is_object() && grup.contains("yon") && grup["yon"].is_string()
                                        ? grup["yon"].get<std::string>()
                                        : std::string();
            y.ekle(yazi_ogesi(a.x, a.y - 2, "grup: " + yon, "#A78BFA", {"Segoe UI", 8, ""}, "sw", true));
        }
    }
    if (!hizli && ek.teknikler) ek.teknikler(y, *l);
    std::optional<std::string> yol_durumu;
    if (!hizli && (d.yol_goster || d.sim)) {
        // A simulation in progress is preferred. Without one the hook is asked for a record, and
        // when it is missing or returns null no path is drawn.
        SimulasyonKaydi* s = d.sim ? &*d.sim : (ek.sim_hazirla ? ek.sim_hazirla() : nullptr);
        if (s) yol_durumu = yol_ciz(is_, d, *s, y, ek.teknoloji ? ek.teknoloji() : Json::object());
    }
    kapanis();
    // While the path is on, the top texts return no status, so the path summary set here does not
    // replace another message.
    if (yol_durumu) sonuc.durum_sol = yol_durumu;
    return sonuc;
}

// Draws the moves up to the current progress and returns the summary for the status line. `s.plan`
// must be set, and `s.birikimli` must hold the start distance and length of every move under the
// same index as `s.hareketler`.
std::string yol_ciz(const Is& is_, TuvalDurumu& d, const SimulasyonKaydi& s, CizimYuzeyi& y,
                    const Json& teknoloji) {
    const Gorunum& g = d.g;
    const double W = y.genislik(), H = y.yukseklik();
    const KesimPlani& plan = *s.plan;
    // With the path view on and the simulation stopped at the start, the path counts as finished
    // and is shown whole. Otherwise the position is a fraction of the total: 0.25 of 2000 puts the
    // limit at 500.
    const double ilerleme = d.yol_goster && !s.oynuyor && d.sim_konum <= 0.0 ? 1.0 : d.sim_konum;
    const double sinir = ilerleme * s.toplam;
    auto gorunur = [&](const Nokta_listesi& n) { return gorunur_mu(g, W, H, nokta_kutusu(n)); };

    if (const Levha* l = aktif_levha(is_, d.aktif)) {
        // cut-order numbers at the top-left corners, from the plan's order;
        // a number of a copy at the sheet's right or lower edge is kept on
        // the sheet (a bold digit of this font is at most 10 px wide, its
        // line 17 px high).
        const Nokta sol_ust = g.ekran(0, l->yukseklik), sag_alt = g.ekran(l->genislik, 0);
        int k = 0;
        for (int i : plan.parca_sirasi) {
            // Counted before the index check, so a skipped entry still uses up its number and the
            // rest agree with the plan.
            ++k;
            if (i < 0 || static_cast<std::size_t>(i) >= l->parcalar.size()) continue;
            const auto& b = d.kontur.al(is_, l->parcalar[static_cast<std::size_t>(i)]).kutu;
            const Nokta a = g.ekran(b[0], b[3]);
            const std::string no = std::to_string(k);
            double x = a.x + 3, yy = a.y + 3;
            // Only corners on the sheet are held back; a copy lying beside it keeps its number
            // next to itself. With the sheet's right edge at pixel 500, a two-digit number starts
            // no further right than 500 - 20 - 2 = 478.
            if (a.x >= sol_ust.x && a.x <= sag_alt.x && a.y >= sol_ust.y && a.y <= sag_alt.y) {
                x = std::max(sol_ust.x + 1, std::min(x, sag_alt.x - 10.0 * static_cast<double>(no.size()) - 2));
                yy = std::max(sol_ust.y + 1, std::min(yy, sag_alt.y - 18));
            }
            golgeli_yazi(y, x, yy, no, "#FFFFFF", {"Segoe UI", 10, "bold"}, "nw");
        }
    }
    std::optional<Nokta> kafa;
    for (std::size_t i = 0; i < s.hareketler.size(); ++i) {
        const SimHareketi& h = s.hareketler[i];
        const auto [bas, uz] = s.birikimli[i];
        const bool tamam = bas + uz <= sinir;
        // A finished rapid move outside the view draws nothing, but the head still has to follow
        // it, or the cross would stay at the previous visible move.
        if (h.tip == "bos" && tamam && !gorunur(h.noktalar)) {
            if (!h.noktalar.empty()) kafa = h.noktalar.back();
            continue;
        }
        // Stops and pierces are single points: they appear as soon as their start distance is
        // reached and leave the head's position alone.
        if (h.tip == "dur") {
            if (bas <= sinir && !h.noktalar.empty()) {
                const Nokta p = g.ekran(h.noktalar[0].x, h.noktalar[0].y);
                golgeli_yazi(y, p.x, p.y - 10, "DUR", "#FCA5A5", {"Segoe UI", 10, "bold"}, "center", -1, true);
            }
            continue;
        }
        if (h.tip == "delme") {
            if (bas <= sinir && !h.noktalar.empty()) {
                const Nokta p = g.ekran(h.noktalar[0].x, h.noktalar[0].y);
                Oge o;
                o.tur = Oge::OVAL;
                o.xy = {p.x - 2, p.y - 2, p.x + 2, p.y + 2};
                o.renk = "#22D3EE";
                y.ekle(std::move(o));
            }
            continue;
        }
        if (bas > sinir) {
            // Start distances do not decrease along the path, so in a plain simulation nothing
            // after this move can be due. With the path view on, the remaining cuts and marks are
            // drawn in grey and rapid moves are left out.
            if (!d.yol_goster) break;
            if (h.tip == "kesim")
                y.ekle(cizgi_ogesi(duz(g, h.noktalar), "#3F3F46"));
            else if (h.tip == "isaret" || h.tip == "tabaka")
                y.ekle(cizgi_ogesi(duz(g, h.noktalar), "#3F3F46", 1, {2, 2}));
            continue;
        }
        // A move under way is cut at the remaining distance: one starting at 400 with length 200
        // and a limit of 500 shows its first 100, and the head stands at that end.
        Nokta_listesi parca = tamam ? h.noktalar : _yol_kesiti(h.noktalar, 0.0, sinir - bas);
        if (parca.size() < 2) continue;
        if (h.tip == "bos")
            kesikli_cizgi(y, duz(g, parca), "#F1F5F9", {3, 3});
        else
            y.ekle(cizgi_ogesi(duz(g, parca), h.tip == "isaret" ? "#60A5FA" : h.tip == "tabaka" ? "#C084FC" : "#DC2626",
                               2));
        kafa = parca.back();
    }
    // Lead-ins and cooling points are drawn whatever the progress, over the path. Warnings are
    // counted for each step, including those out of view, because the status line speaks for the
    // whole plan.
    int uyari = 0;
    for (const KonturAdimi& a : plan.adimlar) {
        if (a.giris_uyarisi) ++uyari;
        if (a.giris.size() > 1 && gorunur(a.giris)) y.ekle(cizgi_ogesi(duz(g, a.giris), "#FB923C", 2));
        for (const Nokta& c : a.sogutma) {
            const Nokta p = g.ekran(c.x, c.y);
            Oge o;
            o.tur = Oge::DIKDORTGEN;
            o.xy = {p.x - 2, p.y - 2, p.x + 2, p.y + 2};
            o.renk = "#22D3EE";
            y.ekle(std::move(o));
        }
    }
    // The cross for the head is left out once the path is complete, so a static path view does not
    // show one.
    if (kafa && ilerleme < 1.0) {
        const Nokta p = g.ekran(kafa->x, kafa->y);
        y.ekle(cizgi_ogesi({p.x - 8, p.y, p.x + 8, p.y}, "white"));
        y.ekle(cizgi_ogesi({p.x, p.y - 8, p.x, p.y + 8}, "white"));
    }
    double sure = 0.0;
    // The time comes either as an object with a "toplam" member or as a bare number, and an
    // unreadable value counts as 0. If the calculation throws, the plan's own estimate with fixed
    // values takes its place, so the summary still appears.
    try {
        const Json t = teknoloji_suresi(plan, teknoloji);
        sure = t.is_object() ? as_number(t.value("toplam", Json(0.0))).value_or(0.0) : as_number(t).value_or(0.0);
    } catch (const std::exception&) {
        sure = plan.sure_sn(3.0, 1.0, 50.0);
    }
    return yol_durum_metni(plan.toplamlar(), sure, uyari, static_cast<int>(plan.kesilmeyen.size()));
}

// Draws a ruler on its own canvas from the same view as the sheet, so both must be redrawn when
// the view changes. The blue band marks the sheet's extent.
void cetvel_ciz(const Gorunum& g, const Levha* l, CizimYuzeyi& y, bool yatay) {
    y.temizle();
    const double uz = yatay ? y.genislik() : y.yukseklik();
    const double gen = y.genislik();
    if (l) {
        Oge b;
        b.tur = Oge::DIKDORTGEN;
        b.dolgu = "#BFDBFE";
        b.renk = "";
        if (yatay) {
            const double a = g.ekran(0, 0).x, c = g.ekran(l->genislik, 0).x;
            b.xy = {a, 14, c, 18};
        } else {
            const double a = g.ekran(0, l->yukseklik).y, c = g.ekran(0, 0).y;
            b.xy = {gen - 4, a, gen, c};
        }
        y.ekle(std::move(b));
    }
    const double adim = cetvel_adimi(g.olcek);
    // The vertical ruler starts at its lower end, where the sheet coordinate is smallest, so that
    // the range runs upwards in both directions.
    const double bas = yatay ? g.dunya(0, 0).x : g.dunya(0, uz).y;
    const double son = yatay ? g.dunya(uz, 0).x : g.dunya(0, 0).y;
    for (const CetvelIsareti& c : cetvel_isaretleri(bas, son, adim)) {
        if (yatay) {
            const double x = g.ekran(c.deger, 0).x;
            // Ticks grow away from the edge that touches the sheet canvas: a length of 8 runs from
            // 18 to 10.
            y.ekle(cizgi_ogesi({x, 18, x, 18.0 - c.boy}, "#222"));
            if (c.yazi) y.ekle(yazi_ogesi(x + 2, 1, "|" + sayi_metni(c.deger), "#111", {"Segoe UI", 8, ""}, "nw"));
        } else {
            const double yy = g.ekran(0, c.deger).y;
            y.ekle(cizgi_ogesi({gen, yy, gen - c.boy, yy}, "#222"));
            if (c.yazi) {
                Oge o = yazi_ogesi(1, yy - 2, sayi_metni(c.deger), "#111", {"Segoe UI", 8, ""}, "nw");
                o.aci = 90;
                y.ekle(std::move(o));
            }
        }
    }
}

}  // namespace velmorak::nest
