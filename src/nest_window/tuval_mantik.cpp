/*
 * Works out what a click, selection frame, drop, turn, array, paste or part held on the cursor
 * means for a sheet, using plain data with no window calls. Screen points become sheet coordinates
 * through the view; outlines and boxes come from a shared contour cache, and overlap answers from
 * the engine. Trials are made on the real sheet: copies are moved or appended, the engine is
 * asked, and a refused trial is undone from a snapshot, by a guard or by removing the last copy.
 * Shared-cut groups refer to copies by index, so they are shifted or dissolved along with the
 * copies they name.
 */
#include "nest_window/tuval_mantik.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "cam/cam.h"
#include "cam/kesim_plani.h"
#include "cam/ortak_kesim.h"
#include "core/dil.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_plaka.h"
#include "engine/nest_motor_sekil.h"

namespace velmorak::nest {

namespace {

// The sign is tested before the cast, since a negative index turned into size_t would become a
// huge number. Selections can hold indices the sheet no longer has, so callers filter through
// this.
bool gecerli(const Levha& l, int i) { return i >= 0 && static_cast<std::size_t>(i) < l.parcalar.size(); }

// Null both for a type number outside the job and for an empty slot in its list; callers skip such
// a copy rather than fail.
const Parca* parca_al(const Is& is_, int tur) {
    if (tur < 0 || static_cast<std::size_t>(tur) >= is_.parcalar.size()) return nullptr;
    return is_.parcalar[static_cast<std::size_t>(tur)].get();
}

std::string iki_ondalik(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

}  // namespace

std::optional<double> cubuk_sayisi(const std::string& metin) { return yazilan_sayi_oku(metin, {"mm", "°"}).deger; }

// A mode missing from the table gets the plain arrow, so a new tool works without an entry here.
std::string mod_imleci(const std::string& mod) {
    static const std::map<std::string, std::string> tablo = {
        {"sec", "arrow"},     {"olc", "crosshair"},  {"elle_sira", "hand2"}, {"sira_bag", "hand2"},
        {"baslangic", "tcross"}, {"mikro", "tcross"}, {"sogutma", "tcross"},  {"duraklama", "hand2"},
        {"teknik_sil", "X_cursor"}};
    auto it = tablo.find(mod);
    return it == tablo.end() ? "arrow" : it->second;
}

// ---------------------------------------------------------- hit testing

std::optional<int> isabet(const Is& is_, const Levha* l, const Gorunum& g, KonturOnbellegi& k, double sx,
                          double sy) {
    if (!l) return std::nullopt;
    const Nokta p = g.dunya(sx, sy);
    // Three screen pixels in sheet units: at a scale of 2 that is 1.5. It widens the box test,
    // which is a cheap filter before the exact outline test below.
    const double m = 3.0 / g.olcek;
    std::optional<int> en;
    double en_alan = 0.0;
    for (std::size_t i = 0; i < l->parcalar.size(); ++i) {
        const Yerlesim& y = l->parcalar[i];
        const Parca* parca = parca_al(is_, y.tur);
        if (!parca) continue;
        const auto& kayit = k.al(is_, y);
        const auto& b = kayit.kutu;
        if (!(b[0] - m <= p.x && p.x <= b[2] + m && b[1] - m <= p.y && p.y <= b[3] + m)) continue;
        if (!_nokta_icinde(p, kayit.k.dis)) continue;
        bool delikte = false;
        for (const auto& d : kayit.k.delikler)
            if (_nokta_icinde(p, d)) {
                delikte = true;
                break;
            }
        // A click through a hole does not hit the part around it, so a part nested in that hole
        // can be picked.
        if (delikte) continue;
        // Where copies lie over each other the smallest part wins: with areas 500 and 80 under the
        // cursor, the 80 is taken. The strict comparison keeps the earlier copy when areas are
        // equal.
        if (!en || parca->alan < en_alan) {
            en = static_cast<int>(i);
            en_alan = parca->alan;
        }
    }
    return en;
}

std::set<int> kutu_secimi(const Is& is_, const Levha& l, const Gorunum& g, KonturOnbellegi& k, double x0,
                          double y0, double x1, double y1) {
    // The drag direction picks the rule: right to left takes whatever the frame touches, left to
    // right takes what lies wholly inside it.
    const bool kesisen = x1 < x0;
    // Screen y grows downwards and sheet y upwards, so the larger screen y gives the lower corner.
    // With a as the low corner and b as the high one, the comparisons below hold for a drag in any
    // direction.
    const Nokta a = g.dunya(std::min(x0, x1), std::max(y0, y1));
    const Nokta b = g.dunya(std::max(x0, x1), std::min(y0, y1));
    std::set<int> s;
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        if (!parca_al(is_, l.parcalar[i].tur)) continue;
        const auto& q = k.al(is_, l.parcalar[i]).kutu;
        // A copy spanning x 10 to 30 against a frame from 20 to 50 is taken by the crossing rule
        // and left out by the enclosing one, provided y overlaps too.
        const bool al = kesisen ? (q[2] >= a.x && q[0] <= b.x && q[3] >= a.y && q[1] <= b.y)
                                : (q[0] >= a.x && q[2] <= b.x && q[1] >= a.y && q[3] <= b.y);
        if (al) s.insert(static_cast<int>(i));
    }
    return s;
}

// ----------------------------------------------------------- measuring

Nokta olcum_yakala(const Is& is_, const Levha* l, bool yapisma, double olcek, Nokta p) {
    if (!l || !yapisma) return p;
    // The catch radius is ten screen pixels in sheet units, so it feels the same at any zoom: 5 at
    // a scale of 2. The lower bound keeps a zero scale from dividing by zero.
    const double r = 10.0 / std::max(olcek, 1e-09);
    std::vector<Nokta> aday = {{0, 0}, {l->genislik, 0}, {0, l->yukseklik}, {l->genislik, l->yukseklik}};
    for (const Yerlesim& y : l->parcalar) {
        const Parca* parca = parca_al(is_, y.tur);
        if (!parca) continue;
        // Copies too far away to offer a near corner are dropped before their outlines are
        // transformed. A 300 by 400 part has a diagonal of 500, so it is looked at within 750 plus
        // the radius of its position.
        if (std::hypot(y.x - p.x, y.y - p.y) > 1.5 * std::hypot(parca->genislik, parca->yukseklik) + r) continue;
        for (const Nokta& q : donustur(parca->dis, y.aci, y.x, y.y, y.ayna)) aday.push_back(q);
        for (const auto& d : parca->delikler)
            for (const Nokta& q : donustur(d, y.aci, y.x, y.y, y.ayna)) aday.push_back(q);
    }
    // Points into aday, which must not grow from here on, or the pointer would dangle.
    const Nokta* en = nullptr;
    double en_d = 0.0;
    for (const Nokta& q : aday) {
        const double d = std::hypot(q.x - p.x, q.y - p.y);
        if (!en || d < en_d) {
            en = &q;
            en_d = d;
        }
    }
    // The nearest corner is used only within the radius; otherwise the point stays exactly where
    // it was given.
    return en && en_d <= r ? *en : p;
}

// Text appears only for a finished pair of points. From (0, 0) to (30, 40) it gives 50.00 with ΔX
// 30.00 and ΔY 40.00; the deltas carry no sign.
std::string olcum_metni(const std::vector<Nokta>& n) {
    if (n.size() != 2) return "";
    const double dx = std::abs(n[1].x - n[0].x), dy = std::abs(n[1].y - n[0].y);
    return "ÖLÇÜM: " + iki_ondalik(std::hypot(n[1].x - n[0].x, n[1].y - n[0].y)) + " mm   (ΔX " + iki_ondalik(dx) +
           "   ΔY " + iki_ondalik(dy) + ")   — yeni ölçüm için tıklayın, Esc ile çık";
}

// -------------------------------------------------------- status line

std::string binlikli(double v) {
    std::string s = iki_ondalik(v);
    const bool eksi = !s.empty() && s[0] == '-';
    const std::size_t bas = eksi ? 1 : 0;
    std::size_t nokta = s.find('.');
    if (nokta == std::string::npos) nokta = s.size();
    // Commas go in from right to left, so the positions still to come do not shift: "1234567.50"
    // has its point at 7, takes commas at 4 and 1, and becomes "1,234,567.50". Stopping at bas
    // keeps a comma from following the minus sign, as in "-123,456.00".
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(nokta) - 3; i > static_cast<std::ptrdiff_t>(bas); i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::string durum_sag_metni(Nokta imlec, std::size_t secili, const std::optional<std::string>& telafi,
                            const std::string& hassas) {
    // Drawn raw (the coordinates must stay as they are), so the words are
    // translated here, piece by piece.
    std::string s = binlikli(imlec.x) + ", " + binlikli(imlec.y) + "   |   " + t("Seçili: " + std::to_string(secili));
    if (secili > 1) s += "  " + t("(grubu taşımak: Alt + sürükle)");
    if (telafi && !telafi->empty()) s += "   |   " + t(*telafi);
    return s + "   |   " + t("Hassas ayar " + hassas);
}

// Once on its own row the text stays there until a call with yeniden measures afresh, which stops
// it from jumping back and forth as lengths change. With 300 and 250 in a bar of 600 it fits, yet
// simdi keeps the separate row unless yeniden is set.
bool durum_ayri_satir(bool simdi, bool yeniden, double sol, double sag, double cubuk) {
    const bool sigar = sol + sag <= cubuk;
    return yeniden ? !sigar : simdi || !sigar;
}

std::string ozel_telafi_metni(const Json& kayit) {
    // A record that is no object, a missing key, a value that is no number and a value that is not
    // finite all read as 0, so the text can be built from any record.
    auto deger = [&](const char* ad) {
        if (!kayit.is_object() || !kayit.contains(ad)) return 0.0;
        const double v = as_number(kayit[ad]).value_or(0.0);
        return std::isfinite(v) ? v : 0.0;
    };
    return "Özel telafi: dış " + sayi_metni(deger("kerf_dis")) + " mm, delik " + sayi_metni(deger("kerf_ic")) + " mm";
}

// ------------------------------------------------------------- the drop

KopyaDurumu KopyaDurumu::al(const Levha& l, const std::set<int>& secili) {
    KopyaDurumu d;
    for (int i : secili)
        if (gecerli(l, i)) d.kopyalar.emplace_back(i, l.parcalar[static_cast<std::size_t>(i)]);
    // The whole group list is kept, not just the groups of the selection, because moving and
    // snapping rebuild or thin out the list as a whole.
    d.ortak_gruplar = l.ortak_gruplar;
    return d;
}

// Copies are put back by index, so the sheet must not have been reordered since the snapshot.
// Copies appended later stay where they are.
void KopyaDurumu::uygula(Levha& l) const {
    for (const auto& [i, y] : kopyalar)
        if (gecerli(l, i)) l.parcalar[static_cast<std::size_t>(i)] = y;
    l.ortak_gruplar = ortak_gruplar;
}

namespace {

// Narrows the engine's answer to the selected copies, so a neighbour it names is not counted as an
// overlap of the selection.
std::set<int> cakisan_secili(Motor& motor, const Levha& l, const std::set<int>& secili) {
    try {
        std::set<int> c = motor.cakisanlar(l, secili);
        std::set<int> s;
        for (int i : c)
            if (secili.count(i)) s.insert(i);
        return s;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// One selected member is enough to remove the whole group; the copies themselves stay. An entry
// without a readable index list is left alone, and the result tells whether anything was removed.
bool gruplari_dagit(Levha& l, const std::set<int>& secili) {
    const std::size_t once = l.ortak_gruplar.size();
    std::erase_if(l.ortak_gruplar, [&](const Json& g) {
        if (!g.is_object() || !g.contains("indeksler") || !g["indeksler"].is_array()) return false;
        for (const Json& v : g["indeksler"])
            if (v.is_number_integer() && secili.count(v.get<int>())) return true;
        return false;
    });
    return l.ortak_gruplar.size() != once;
}

bool tur_gruplarini_coz(Levha& l, int tur) {
    std::set<int> kopyalar;
    for (std::size_t i = 0; i < l.parcalar.size(); ++i)
        if (l.parcalar[i].tur == tur) kopyalar.insert(static_cast<int>(i));
    return !kopyalar.empty() && gruplari_dagit(l, kopyalar);
}

namespace {

// Each group by the shifts of its members (none: the copy turned or
// mirrored): one shift for all moves the group's geometry along, members
// that moved apart dissolve it.
int gruplari_kaydir(Levha& l, const std::function<std::optional<Nokta>(int)>& kayma) {
    // Shifts are differences of floating-point positions, so members moved together can differ in
    // the last digits; this much still counts as one shift.
    constexpr double PAY = 1e-9;
    std::vector<Json> yeni;
    int cozulen = 0;
    for (const Json& g : l.ortak_gruplar) {
        std::optional<Nokta> ortak;
        bool ayri = false;
        for (int i : grup_indeksleri(g)) {
            const std::optional<Nokta> k = kayma(i);
            if (!k || (ortak && (std::abs(k->x - ortak->x) > PAY || std::abs(k->y - ortak->y) > PAY))) {
                ayri = true;
                break;
            }
            ortak = k;
        }
        // A group whose members stood still is passed on untouched, and so is one without members,
        // for which no common shift was ever set.
        if (ayri) ++cozulen;
        else if (ortak && (ortak->x != 0.0 || ortak->y != 0.0)) yeni.push_back(ortak_grup_kaydir(g, ortak->x, ortak->y));
        else yeni.push_back(g);
    }
    l.ortak_gruplar = std::move(yeni);
    return cozulen;
}

}  // namespace

// For a move by one known shift: a group with no selected member stays, one selected whole has its
// geometry shifted, and one selected in part is dropped. With two of three members selected the
// group goes and the result is 1.
int grup_tasindi(Levha& l, const std::set<int>& secili, double dx, double dy) {
    if (l.ortak_gruplar.empty()) return 0;
    const std::size_t once = l.ortak_gruplar.size();
    std::vector<Json> yeni;
    for (const Json& g : l.ortak_gruplar) {
        const std::vector<int> uyeler = grup_indeksleri(g);
        const auto secilen = std::count_if(uyeler.begin(), uyeler.end(), [&](int i) { return secili.count(i) > 0; });
        if (secilen == 0) yeni.push_back(g);
        else if (static_cast<std::size_t>(secilen) == uyeler.size()) yeni.push_back(ortak_grup_kaydir(g, dx, dy));
    }
    l.ortak_gruplar = std::move(yeni);
    return static_cast<int>(once - l.ortak_gruplar.size());
}

// Used where the shift is not known beforehand: each member's move is read by comparing the sheet
// with the snapshot. The snapshot must therefore hold all copies that may have moved, since any
// other is taken as standing still.
int gruplari_izle(Levha& l, const KopyaDurumu& once) {
    if (l.ortak_gruplar.empty()) return 0;
    std::map<int, const Yerlesim*> eski;
    for (const auto& [i, y] : once.kopyalar) eski[i] = &y;
    return gruplari_kaydir(l, [&](int i) -> std::optional<Nokta> {
        const auto it = eski.find(i);
        // A member outside the snapshot reports a zero shift, so a group in which another member
        // did move ends up dissolved.
        if (it == eski.end()) return Nokta{0.0, 0.0};
        if (!gecerli(l, i)) return std::nullopt;
        const Yerlesim& a = *it->second;
        const Yerlesim& b = l.parcalar[static_cast<std::size_t>(i)];
        // A turned or mirrored copy has no plain shift that the group's geometry could follow, so
        // its group is dissolved.
        if (a.aci != b.aci || a.ayna != b.ayna) return std::nullopt;
        return Nokta{b.x - a.x, b.y - a.y};
    });
}

bool secimi_yapistir(Motor& motor, Levha& l, const std::set<int>& secili,
                     const std::function<void(const std::string&)>& sistem_log) {
    // Groups go first, because the copies are snapped one by one and may each move by a different
    // amount, which the shared geometry could not follow. Later copies snap against the places the
    // earlier ones have already taken.
    const bool dagildi = gruplari_dagit(l, secili);
    for (int i : secili) {
        if (!gecerli(l, i)) continue;
        try {
            motor.yapistir(l, static_cast<std::size_t>(i));
        } catch (const std::exception& e) {
            if (sistem_log) sistem_log("Yapışma hesaplanamadı: " + std::string(e.what()));
        }
    }
    return dagildi;
}

BirakmaSonucu birakmayi_dene(Motor& motor, const Is& is_, Levha& l, KonturOnbellegi& k,
                             const std::set<int>& secili_, double dx, double dy, bool yapisma,
                             const std::function<void(const std::string&)>& sistem_log) {
    std::set<int> secili;
    for (int i : secili_)
        if (gecerli(l, i)) secili.insert(i);
    // Taken before the first change, so both refusals below can restore positions and groups
    // alike.
    const KopyaDurumu eski = KopyaDurumu::al(l, secili);
    // Overlaps that exist before the move are remembered so that they do not block it. If copy 2
    // overlapped already, a result of {2} lets the drop stand, while {2, 5} leaves 5 as new and
    // sends the selection back.
    const std::set<int> once = cakisan_secili(motor, l, secili);
    for (int i : secili) {
        l.parcalar[static_cast<std::size_t>(i)].x += dx;
        l.parcalar[static_cast<std::size_t>(i)].y += dy;
    }
    BirakmaSonucu s;
    // The groups follow the plain shift here, before snapping; afterwards the copies may no longer
    // share one shift.
    s.kismen_tasinan = grup_tasindi(l, secili, dx, dy);
    std::map<int, Nokta> birakilan;
    // The places as dropped, against which the pull of the snap is measured below.
    for (int i : secili) birakilan[i] = {l.parcalar[static_cast<std::size_t>(i)].x, l.parcalar[static_cast<std::size_t>(i)].y};
    if (yapisma) {
        s.yapisma_cozdu = secimi_yapistir(motor, l, secili, sistem_log);
        // Each part allows a pull of half its longer side, but at least 30, and the smallest
        // allowance counts for the whole selection. A box of 200 by 80 allows 100 and one of 40 by
        // 20 allows 30, so together the limit is 30.
        double uzak = 0.0, sinir = 1e9;
        for (const auto& [i, b] : birakilan) {
            const Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
            uzak = std::max(uzak, std::hypot(b.x - y.x, b.y - y.y));
            if (parca_al(is_, y.tur)) {
                const auto& q = k.al(is_, y).kutu;
                sinir = std::min(sinir, std::max(30.0, 0.5 * std::max(q[2] - q[0], q[3] - q[1])));
            }
        }
        // One copy pulled beyond the limit undoes the move for all of them, and the distance is
        // handed back for the message.
        if (uzak > sinir) {
            eski.uygula(l);
            s.tur = BirakmaSonucu::UZAK;
            s.uzak = uzak;
            return s;
        }
    }
    std::set<int> yeni = cakisan_secili(motor, l, secili);
    for (int i : once) yeni.erase(i);
    if (!yeni.empty()) {
        eski.uygula(l);
        s.tur = BirakmaSonucu::CAKISMA;
    }
    return s;
}

TasiDenetimi tasi_denetle(Motor* motor, const Is& is_, Levha& l, KonturOnbellegi& k, const std::set<int>& secili_,
                          double dx, double dy) {
    std::set<int> secili;
    for (int i : secili_)
        if (gecerli(l, i)) secili.insert(i);
    std::vector<std::pair<int, Nokta>> eski;
    for (int i : secili) {
        Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
        eski.emplace_back(i, Nokta{y.x, y.y});
        y.x += dx;
        y.y += dy;
    }
    TasiDenetimi d;
    // Puts the copies back on every way out, also when the overlap check throws. It runs after the
    // outlines below have been read from the shifted places, so this call leaves the sheet's
    // positions as they were.
    struct Geri {
        Levha& l;
        std::vector<std::pair<int, Nokta>>& eski;
        ~Geri() {
            for (const auto& [i, p] : eski) {
                l.parcalar[static_cast<std::size_t>(i)].x = p.x;
                l.parcalar[static_cast<std::size_t>(i)].y = p.y;
            }
        }
    } geri{l, eski};
    // The check covers the whole selection in one question; without an engine no collision is
    // reported.
    d.carpisma = motor && !motor->cakisanlar(l, secili).empty();
    int sayi = 0;
    for (int i : secili) {
        // Outlines are built for at most 200 copies, which bounds the work of one call; the
        // collision answer above is not affected by this cut.
        if (sayi++ >= 200) break;
        const Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
        const Parca* p = parca_al(is_, y.tur);
        if (!p) continue;
        // The shifted copy is not cached: its key is a passing position.
        const ParcaKonturlari c = parca_konturlari(*p, y);
        d.konturlar.push_back(c.dis);
        for (const auto& h : c.delikler) d.konturlar.push_back(h);
    }
    (void)k;
    return d;
}

// --------------------------------------------------- rotate and mirror

void yerinde_dondur(const Is& is_, Levha& l, KonturOnbellegi& k, int i, double derece, bool ayna) {
    if (!gecerli(l, i)) return;
    Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
    if (!parca_al(is_, y.tur)) return;
    // The box is copied, not referenced, because the cache is asked again after the turn. A box of
    // 0 to 100 by 0 to 40 has its centre at (50, 20); if turning makes it -40 to 0 by 0 to 100,
    // the centre is (-20, 50), and adding (70, -30) brings it back.
    const auto a = k.al(is_, y).kutu;
    const double cx = (a[0] + a[2]) / 2, cy = (a[1] + a[3]) / 2;
    // A mirror flips the flag and ignores derece. A turn is wrapped into one full circle, so 350
    // plus 20 is stored as 10.
    if (ayna)
        y.ayna = !y.ayna;
    else
        y.aci = sifir_normalle(floormod(y.aci + derece, 360.0));
    const auto b = k.al(is_, y).kutu;
    y.x += cx - (b[0] + b[2]) / 2;
    y.y += cy - (b[1] + b[3]) / 2;
}

// --------------------------------------------------------- the tools

DiziBoyutu dinamik_sayilar(const std::array<double, 4>& q, double b, Nokta son) {
    const double w = q[2] - q[0], h = q[3] - q[1];
    const double dx = son.x - (q[0] + q[2]) / 2, dy = son.y - (q[1] + q[3]) / 2;
    auto say = [](double d, double boy, double ara) {
        // A copy is added once the cursor reaches its near edge. With a box of 100 and a gap of
        // 10, a distance of 170 gives (170 + 50) / 110 = 2, so 3 copies with the source; at 165
        // there are 2.
        const double v = std::floor((std::abs(d) + boy / 2) / std::max(boy + ara, 1e-9));
        // Written as a negation so that NaN, for which any comparison is false, also ends at one
        // copy.
        if (!(v >= 0.0)) return 1;
        // The cap comes before the cast, so a huge quotient cannot overflow int; one direction
        // holds at most 60 copies.
        return 1 + static_cast<int>(std::min(v, 59.0));
    };
    DiziBoyutu r;
    r.sut = say(dx, w, b);
    r.sat = say(dy, h, b);
    r.sx = dx >= 0 ? 1 : -1;
    r.sy = dy >= 0 ? 1 : -1;
    return r;
}

DiziPlani dizi_plani(Motor& motor, Levha& l, int idx, const DiziBoyutu& b, double ara, std::optional<int> limit,
                     double marj, bool ekle) {
    DiziPlani p;
    if (!gecerli(l, idx)) return p;
    const std::size_t n0 = l.parcalar.size();
    // Taken by value, since appending to the sheet can move its storage and would leave a
    // reference dangling.
    const Yerlesim kaynak = l.parcalar[static_cast<std::size_t>(idx)];
    const auto q = motor._gercek_kutu(kaynak);
    const double w = q[2] - q[0], h = q[3] - q[1];
    const double tol = 1e-6;
    for (int k = 0; k < b.sat; ++k)
        for (int j = 0; j < b.sut; ++j) {
            if (k == 0 && j == 0) continue;
            const double ox = b.sx * j * (w + ara), oy = b.sy * k * (h + ara);
            const std::array<double, 4> kutu = {q[0] + ox, q[1] + oy, q[2] + ox, q[3] + oy};
            // The limit counts accepted copies alone, so refused places do not use it up. Once it
            // is reached, the remaining places are reported in sinir without being checked.
            if (limit && p.n >= *limit) {
                p.sinir.push_back(kutu);
                continue;
            }
            // The tolerance lets a box lying exactly on the margin pass despite rounding.
            if (kutu[0] < marj - tol || kutu[1] < marj - tol || kutu[2] > l.genislik - marj + tol ||
                kutu[3] > l.yukseklik - marj + tol) {
                p.red.push_back(kutu);
                continue;
            }
            Yerlesim y = kaynak;
            y.x += ox;
            y.y += oy;
            // The trial copy stays on the sheet when accepted, so the next ones are checked
            // against it too. A check that throws leaves uygun false, and the place is listed as
            // refused.
            l.parcalar.push_back(y);
            const int yeni = static_cast<int>(l.parcalar.size()) - 1;
            bool uygun = false;
            try {
                uygun = motor.cakisanlar(l, std::set<int>{yeni}).empty();
            } catch (const std::exception&) {
            }
            if (uygun) {
                p.iyi.push_back(kutu);
                p.eklenen.push_back(yeni);
                ++p.n;
            } else {
                l.parcalar.pop_back();
                p.red.push_back(kutu);
            }
        }
    if (!ekle) {
        // For a preview the sheet is cut back to its former length; kaynak is just the fill value
        // the call takes. The indices in eklenen would then point past the end, so they are
        // cleared, while the boxes and the count remain.
        l.parcalar.resize(n0, kaynak);
        p.eklenen.clear();
    }
    return p;
}

Nokta artik_nokta(Nokta w, const std::vector<Nokta>& onceki, bool shift, const Levha* l, double yakalama,
                  double uc) {
    double x = w.x, y = w.y;
    if (shift && !onceki.empty()) {
        const Nokta p = onceki.back();
        const double phi = std::atan2(y - p.y, x - p.x) * 180.0 / M_PI;
        // Turns the direction to the nearest multiple of 45 degrees and keeps the length: from (0,
        // 0), the point (100, 10) lies at about 5.7 degrees and lands at about (100.5, 0).
        const double k = 45.0 * yuvarla_cift(phi / 45.0);
        const double r = std::hypot(x - p.x, y - p.y);
        x = p.x + r * std::cos(k * M_PI / 180.0);
        y = p.y + r * std::sin(k * M_PI / 180.0);
        // Sine and cosine leave tiny remainders at right angles, so the coordinate that must not
        // change is copied from the previous point, making the line exactly level or upright.
        if (std::fmod(k, 90.0) == 0.0) {
            if (std::fmod(k, 180.0) == 0.0)
                y = p.y;
            else
                x = p.x;
        }
    }
    // Runs after the angle step, so near an edge the edge wins over the 45 degree line. With a
    // width of 1000, yakalama 10 and uc 2, x = 994 becomes 998; points outside the sheet are drawn
    // in the same way.
    if (l && yakalama > 0) {
        if (x < yakalama)
            x = uc;
        else if (x > l->genislik - yakalama)
            x = l->genislik - uc;
        if (y < yakalama)
            y = uc;
        else if (y > l->yukseklik - yakalama)
            y = l->yukseklik - uc;
    }
    return {yuvarla_ondalik(x, 3), yuvarla_ondalik(y, 3)};
}

double nokta_dogru(Nokta p, Nokta a, Nokta b) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double L = vx * vx + vy * vy;
    // Clamping t measures to the segment, not to the endless line: for (0, 0) to (10, 0), the
    // point (13, 4) gives t = 1.3, held at 1, and a distance of 5. A segment of zero length uses t
    // = 0, the distance to its single point.
    double t = L > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / L : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

// ------------------------------------------------- the part on the cursor

int yapisik_kalan(const Is& is_, int tur) {
    const Parca* p = parca_al(is_, tur);
    if (!p) return 0;
    const std::vector<int> y = is_.yerlesen_sayisi();
    const int yerlesen = static_cast<std::size_t>(tur) < y.size() ? y[static_cast<std::size_t>(tur)] : 0;
    // Held at zero when more copies lie on the sheets than the part asks for.
    return std::max(0, p->adet - yerlesen);
}

std::optional<int> yapisik_sonraki(const Is& is_, int tur, const std::vector<int>& gorunen) {
    if (yapisik_kalan(is_, tur) > 0) return tur;
    const int n = static_cast<int>(is_.parcalar.size());
    std::vector<int> sira;
    for (int t : gorunen)
        if (t >= 0 && t < n) sira.push_back(t);
    // All types are used when no list was given; a given list with no valid entry yields no next
    // type.
    if (gorunen.empty())
        for (int t = 0; t < n; ++t) sira.push_back(t);
    auto it = std::find(sira.begin(), sira.end(), tur);
    // Starts the search just after the current type and wraps round: for {4, 1, 7} and type 1 the
    // order is 7, 4, 1. A type not in the list leaves the search starting at the top.
    if (it != sira.end()) std::rotate(sira.begin(), it + 1, sira.end());
    for (int t : sira)
        if (t != tur && yapisik_kalan(is_, t) > 0) return t;
    return std::nullopt;
}

std::pair<Yerlesim, bool> yapisik_hesapla(Motor& motor, const Is& is_, Levha& l, KonturOnbellegi& k, Nokta w,
                                          int tur, double aci, bool ayna, bool ctrl, bool yapisma) {
    Yerlesim y{tur, aci, ayna, 0.0, 0.0};
    if (parca_al(is_, tur)) {
        // The copy is first measured at the origin, then shifted so that the centre of its box
        // lies under the cursor.
        const auto q = k.al(is_, y).kutu;
        y.x = w.x - (q[0] + q[2]) / 2;
        y.y = w.y - (q[1] + q[3]) / 2;
    }
    l.parcalar.push_back(y);
    const std::size_t idx = l.parcalar.size() - 1;
    // The trial copy leaves the sheet on every way out. The returned pair is built before this
    // runs, so the snapped position is read while the copy is still there.
    struct Sil {
        Levha& l;
        ~Sil() { l.parcalar.pop_back(); }
    } sil{l};
    bool uygun = true;
    // With ctrl the part stays where the cursor holds it: neither snapping nor the overlap check
    // runs, and the place is reported as fitting.
    if (!ctrl) {
        if (yapisma) {
            const double bx = l.parcalar[idx].x, by = l.parcalar[idx].y;
            try {
                motor.yapistir(l, idx);
            } catch (const std::exception&) {
            }
            const double r = as_number(is_.ayarlar.value("yapisma_mesafesi", Json(30.0))).value_or(30.0);
            Yerlesim& s = l.parcalar[idx];
            // A snap that pulls further than the set distance is taken back, so the part does not
            // leap away from the cursor. The overlap check below then judges the position finally
            // kept.
            if (std::hypot(s.x - bx, s.y - by) > r + 1e-06) {
                s.x = bx;
                s.y = by;
            }
        }
        try {
            uygun = motor.cakisanlar(l, std::set<int>{static_cast<int>(idx)}).empty();
        } catch (const std::exception&) {
            uygun = false;
        }
    }
    return {l.parcalar[idx], uygun};
}

std::optional<Yerlesim> sifira_en_yakin(Motor& motor, const Is& is_, Levha& l, int tur, double aci, bool ayna) {
    motor.gerekirse_yenile();
    const Json a = levha_ayarlari(is_, &l);
    std::string kose = "Sol alt";
    if (a.contains("sira_kose") && a["sira_kose"].is_string()) kose = a["sira_kose"].get<std::string>();
    const bool sag = kose.find("Sağ") != std::string::npos, ust = kose.find("üst") != std::string::npos;
    // The shape number packs type and mirror together: type 3 is 6 plain and 7 mirrored.
    const auto sek = motor.sekiller->sekil(2 * static_cast<TurId>(tur) + (ayna ? 1 : 0), aci);
    YonPlaka plaka = motor._plaka_kur(l);
    // Region corners are the candidate places; the set drops those that several tiles share.
    std::set<std::pair<Tam, Tam>> adaylar;
    try {
        BolgeGirdisi& bg = plaka.bolgeler(*sek, *motor.onbellek);
        for (const KaroBolgeleri* kb : {&bg.serbest, &bg.delik})
            for (const auto& yuva : *kb)
                if (yuva.deger)
                    for (const TamYol& yol : *yuva.deger)
                        for (const TamNokta& p : yol) adaylar.insert({p.X, p.Y});
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (adaylar.empty()) return std::nullopt;
    const double cx = sag ? l.genislik * OLCEK : 0.0, cy = ust ? l.yukseklik * OLCEK : 0.0;
    struct Anahtar {
        double d;
        Tam px, py;
        bool operator<(const Anahtar& o) const { return std::tie(d, px, py) < std::tie(o.d, o.px, o.py); }
    };
    std::vector<Anahtar> sira;
    sira.reserve(adaylar.size());
    for (const auto& [px, py] : adaylar) {
        // Distance is taken from the part's own corner that faces the chosen sheet corner. On a
        // sheet 1000 wide with a right-hand corner, a part 200 wide placed at 800 has a horizontal
        // distance of 0.
        const double qx = static_cast<double>(px) + (sag ? static_cast<double>(sek->genislik) : 0.0) - cx;
        const double qy = static_cast<double>(py) + (ust ? static_cast<double>(sek->yukseklik) : 0.0) - cy;
        sira.push_back({qx * qx + qy * qy, px, py});
    }
    // At most the 60 nearest candidates are tried and sorted. Equal distances are ordered by x and
    // then y, so the same sheet gives the same place.
    const std::size_t n = std::min<std::size_t>(60, sira.size());
    std::partial_sort(sira.begin(), sira.begin() + static_cast<std::ptrdiff_t>(n), sira.end());
    for (std::size_t i = 0; i < n; ++i) {
        const Yerlesim y = Motor::_yerlesime(*sek, sira[i].px, sira[i].py, tur, ayna);
        l.parcalar.push_back(y);
        // Removes the trial copy at the end of each pass, whether the place is refused or
        // returned, so the caller gets a position and an unchanged sheet.
        struct Sil {
            Levha& l;
            ~Sil() { l.parcalar.pop_back(); }
        } sil{l};
        const std::size_t idx = l.parcalar.size() - 1;
        if (!motor.cakisanlar(l, std::set<int>{static_cast<int>(idx)}).empty()) continue;
        if (motor.engel_ihlali(l, idx)) continue;
        return y;
    }
    return std::nullopt;
}

// ------------------------------------------------------ copy and paste

std::vector<PanoKopyasi> panoya_al(const Is& is_, const Levha& l, const std::set<int>& secili) {
    std::vector<PanoKopyasi> pano;
    for (int i : secili) {
        if (!gecerli(l, i)) continue;
        const Yerlesim& y = l.parcalar[static_cast<std::size_t>(i)];
        if (!parca_al(is_, y.tur)) continue;
        // The part itself is remembered rather than its type number, so a paste can find it again
        // after the job's list has been reordered.
        pano.push_back({is_.parcalar[static_cast<std::size_t>(y.tur)], y.kopya()});
    }
    return pano;
}

Yapistirma panodan_yapistir(Motor& motor, const Is& is_, Levha& l, const std::vector<PanoKopyasi>& pano,
                            bool sinirli) {
    Yapistirma s;
    std::map<int, int> kalan = is_.kalanlar();
    // One copy on a sheet cut several times uses up that many parts. With adet 3 and 5 parts left,
    // the first paste leaves 2 and a second one stops at the limit.
    const int carpan = std::max(1, l.adet);
    for (const PanoKopyasi& k : pano) {
        const std::shared_ptr<const Parca> p = k.tur.lock();
        int tur = -1;
        // The test of p keeps an expired clipboard entry from matching an empty slot in the job's
        // list.
        for (std::size_t t = 0; p && t < is_.parcalar.size(); ++t)
            if (is_.parcalar[t] == p) tur = static_cast<int>(t);
        if (tur < 0) {
            ++s.kayip;
            continue;
        }
        if (sinirli && kalan[tur] < carpan) {
            ++s.sinirda;
            continue;
        }
        // A type past what nesting can place has no free place to find: it
        // is named with its size, as every road that places copies names it.
        if (!motor.yerlestirilebilir(tur)) {
            if (std::find(s.buyuk.begin(), s.buyuk.end(), tur) == s.buyuk.end()) s.buyuk.push_back(tur);
            continue;
        }
        Yerlesim y = k.yer.kopya();
        y.tur = tur;
        l.parcalar.push_back(y);
        const std::size_t idx = l.parcalar.size() - 1;
        bool oldu = false;
        try {
            // The copied position is just the start; the engine moves the copy to a place it
            // finds. If it finds none or throws, the copy is removed again and counted in yersiz.
            oldu = motor.en_iyi_yere_gec(l, idx);
        } catch (const std::exception&) {
            oldu = false;
        }
        if (!oldu) {
            l.parcalar.pop_back();
            ++s.yersiz;
            continue;
        }
        kalan[tur] -= carpan;
        // Refused copies are removed from the end before the next is added, so the indices
        // gathered here stay valid.
        s.eklenen.push_back(static_cast<int>(idx));
    }
    return s;
}

}  // namespace velmorak::nest
