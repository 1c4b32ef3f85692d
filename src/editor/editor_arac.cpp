// The drawing tools: choosing a tool, point entry and shape completion,
// ending a polyline, typed coordinates and values, the text tool (outlines
// from the DXF library's text facility) and the click preview of the
// editing tools.
#include "editor/editor_komutlari.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>

#include "core/dil.h"
#include "core/errors.h"
#include "core/text.h"
#include "dxf/dxf.h"
#include "parts/hizli_egri.h"

namespace velmorak {

namespace {

// Formats with n decimals. A negative zero also equals 0.0 and is replaced, so it prints without a
// minus sign.
std::string ondalik(double x, int n) {
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", n, x == 0.0 ? 0.0 : x);
    return b;
}

double uzak(Nokta a, Nokta b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Counts characters of UTF-8 text, not bytes: continuation bytes have the form 10xxxxxx and are
// skipped, so "ş" with its two bytes counts once.
std::size_t kod_noktasi_sayisi(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Keeps empty parts: "1,,2" gives three parts and an empty string gives one. Callers rely on the
// count to tell the notations apart.
std::vector<std::string> bol(const std::string& s, char ayrac) {
    std::vector<std::string> r(1);
    for (char c : s) {
        if (c == ayrac) r.emplace_back();
        else r.back().push_back(c);
    }
    return r;
}

// "x,y" with decimal points, or "a,b,c,d" as two numbers with decimal commas.
std::optional<Nokta> kartezyen(std::string s) {
    while (!s.empty() && s[0] == '@') s.erase(0, 1);
    // A semicolon counts as a comma, so "1,5;2,5" becomes "1,5,2,5" and is read as the point (1.5,
    // 2.5).
    std::replace(s.begin(), s.end(), ';', ',');
    const auto p = bol(s, ',');
    std::optional<double> x, y;
    // Three parts, as in "1,5,2", could be split in two ways. They match neither case, leave x and
    // y empty and are refused.
    if (p.size() == 4) {
        x = yazilan_sayi(p[0] + "." + p[1], false);
        y = yazilan_sayi(p[2] + "." + p[3], false);
    } else if (p.size() == 2) {
        x = yazilan_sayi(p[0], false);
        y = yazilan_sayi(p[1], false);
    }
    if (!x || !y) return std::nullopt;
    return Nokta{*x, *y};
}

}  // namespace

// Builds a throwaway DXF document with one style and one TEXT entity and turns the resulting paths
// into polylines. No insertion point is set here; _yazi_ekle shifts the lines to the clicked
// place. Throws Hata when no font renderer is available.
std::vector<cizim_geo::Cizgi> yazi_cizgileri(const std::string& metin, double yukseklik, const std::string& aile) {
    if (!dxf::metin_cizici_var()) throw Hata("Yazı tipi çizici (FreeType / fontconfig) yok.");
    dxf::Belge belge;
    dxf::MetinStili stil;
    stil.ad = "EDITOR";
    // A family name only: fontconfig gets it as FC_FAMILY, never as a
    // pattern, so ":file=..." in the field is just an unknown family.
    stil.aile = aile.empty() ? "Arial" : aile;
    belge.stiller.push_back(stil);
    belge.dizinleri_kur();
    dxf::Varlik v;
    v.tur = "TEXT";
    v.metin = metin;
    v.metin_yuksekligi = yukseklik;
    v.stil = stil.ad;
    std::vector<cizim_geo::Cizgi> r;
    for (const dxf::Yol& yol : dxf::metin_yollari(belge, v)) {
        // Each sub-path is flattened by itself. This way every contour gets its own test for
        // closure and no line is drawn from one contour to the next.
        const std::vector<dxf::Yol> tekler = yol.alt_yollu() ? yol.alt_yollar() : std::vector<dxf::Yol>{yol};
        for (const dxf::Yol& tek : tekler) {
            Nokta_listesi c;
            for (const dxf::Vec3& p : dxf::duzlestir(tek, 0.05)) c.push_back({p.x, p.y});
            if (c.size() < 2) continue;
            // A contour whose ends meet within 0.001 is closed. Its repeated last point is dropped
            // because the kapali flag already stands for the closing edge.
            const bool kapali = c.size() > 2 && uzak(c.front(), c.back()) < 0.001;
            if (kapali) c.pop_back();
            r.push_back({std::move(c), kapali});
        }
    }
    return r;
}

// ------------------------------------------------------------------ tools

void Editor_komutlari::arac_sec(const std::string& ad) {
    arac = ad;
    // Points and measurement belong to the previous tool. If they stayed, the new tool would count
    // the old points as its own first clicks.
    gecici.clear();
    olcum.clear();
    static const std::map<std::string, std::string> istemler = {
        {"cizgi", "ÇİZGİ: başlangıç ve bitiş noktasına tıklayın (Shift: yatay/dikey, koordinat da yazabilirsiniz)"},
        {"coklu", "ÇOKLU ÇİZGİ: noktalara tıklayın — Enter / çift tık: bitir, C: kapat"},
        {"daire", "DAİRE: merkeze, sonra çevreye tıklayın (veya yarıçap yazın)"},
        {"yay", "YAY: başlangıç, ara ve bitiş noktalarına tıklayın"},
        {"dikdortgen", "DİKDÖRTGEN: iki köşeye tıklayın (veya @genişlik,yükseklik yazın)"},
        {"cokgen", "ÇOKGEN: merkeze, sonra köşeye tıklayın"},
        {"yazi", "YAZI: yazının sol-alt noktasına tıklayın"},
        {"olc", "ÖLÇÜM: iki noktaya tıklayın"},
        {"bol", "BÖL: çizginin bölüneceği noktaya tıklayın"},
        {"klip", "KIRP: silinecek parçanın üstüne tıklayın (kesişimler arası silinir)"},
        {"uzat", "UZAT: uzatılacak ucun yakınına tıklayın"}};
    // Fillet and chamfer share one stored value. It is put into the command field so that it can
    // be seen and overwritten; Enter then hands it to _koordinat_gir.
    if (ad == "filet" || ad == "pah") komut_var = filet_var;
    if (ad == "kopru") {
        komut_var = kopru_var;
        log("KÖPRÜ: köprünün iki ucuna tıklayın (genişlik " + oldugu_gibi(kopru_var) + " mm — değeri yazıp Enter)");
    } else if (ad == "filet") {
        log("FİLET: yuvarlatılacak köşeye tıklayın (yarıçap " + oldugu_gibi(filet_var) + " mm — değeri yazıp Enter)");
    } else if (ad == "pah") {
        log("PAH: köşeye tıklayın (mesafe " + oldugu_gibi(filet_var) + " mm — değeri yazıp Enter)");
    } else if (auto it = istemler.find(ad); it != istemler.end()) {
        // Names found neither here nor above, such as "sec", change the tool without a prompt.
        log(it->second);
    }
    if (k.arac_degisti) k.arac_degisti();
    if (k.ciz) k.ciz();
}

// Takes points from clicks as well as from _koordinat_gir and collects them in gecici until the
// active tool has enough: two for most, three for the arc. A completed shape goes to _ekle. The
// polyline tool matches no branch, so its points pile up until _coklu_bitir or _kapat_coklu takes
// them.
void Editor_komutlari::_nokta_ekle(Nokta p) {
    gecici.push_back(p);
    const std::size_t n = gecici.size();
    const std::string& a = arac;
    if (a == "olc" && n == 2) {
        // Copied before gecici is emptied, so the measurement outlives the two points and stays
        // until another one is made or a tool is chosen.
        olcum = gecici;
        const Nokta f = gecici[0];
        log("Mesafe " + ondalik(uzak(f, p), 3) + " mm   ΔX " + ondalik(std::abs(p.x - f.x), 3) + "   ΔY " +
            ondalik(std::abs(p.y - f.y), 3));
        gecici.clear();
    } else if (a == "cizgi" && n == 2) {
        const Nokta_listesi pts = gecici;
        // The end of this line is kept as the start of the next, so further clicks draw a chain of
        // separate lines. The points are copied first because this assignment replaces them.
        gecici = {p};
        _ekle([&] {
            EOge_listesi l;
            l.emplace_back(pts, false);
            return l;
        }(), t("çizgi"));
    } else if (a == "daire" && n == 2) {
        const Nokta c = gecici[0];
        gecici.clear();
        const double r = uzak(c, p);
        // Two clicks on the same spot, or a radius that overflowed, draw nothing; the tool then
        // waits for a new centre.
        if (r > 1e-6 && std::isfinite(r)) {
            EOge_listesi l;
            l.emplace_back(cizim_geo::daire(c, r), true);
            _ekle(std::move(l), t_doldur("daire Ø{0}", {ondalik(2 * r, 2)}));
        }
    } else if (a == "yay" && n == 3) {
        const auto pts = cizim_geo::yay_uc_noktadan(gecici[0], gecici[1], gecici[2]);
        gecici.clear();
        // Three points may give no arc, and nearly collinear ones can lead to huge numbers, so
        // each point must be finite before the arc is added.
        if (pts && std::all_of(pts->begin(), pts->end(), [](Nokta q) { return std::isfinite(q.x) && std::isfinite(q.y); })) {
            EOge_listesi l;
            l.emplace_back(*pts, false);
            _ekle(std::move(l), t("yay"));
        }
    } else if (a == "dikdortgen" && n == 2) {
        const Nokta q = gecici[0];
        gecici.clear();
        // A rectangle without width or height is dropped.
        if (std::abs(p.x - q.x) > 1e-6 && std::abs(p.y - q.y) > 1e-6) {
            EOge_listesi l;
            // The corners may be clicked in any order: (10,5) and then (2,8) become the lower
            // corner (2,5) and the upper corner (10,8).
            l.emplace_back(cizim_geo::dikdortgen({std::min(q.x, p.x), std::min(q.y, p.y)},
                                                 {std::max(q.x, p.x), std::max(q.y, p.y)}),
                           true);
            _ekle(std::move(l), t_doldur("dikdörtgen {0}x{1}",
                                         {ondalik(std::abs(p.x - q.x), 2), ondalik(std::abs(p.y - q.y), 2)}));
        }
    } else if (a == "cokgen" && n == 2) {
        const Nokta c = gecici[0];
        // Emptied before the dialog opens, so a cancelled or refused polygon leaves no stray
        // centre behind.
        gecici.clear();
        const auto r = sor("Çokgen", {{"n", "Kenar sayısı", "tamsayi", {}}}, Json{{"n", 6}});
        if (r) {
            const double kenar = (*r)["n"].get<double>();
            // The count is compared while still a double; only a number within the limit reaches
            // the cast to long below.
            if (kenar > static_cast<double>(COKGEN_SINIRI)) {
                const std::string s = t_doldur("Çokgen en çok {0} kenarlı olabilir.", {std::to_string(COKGEN_SINIRI)});
                log(s);
                if (m.kancalar.uyari) m.kancalar.uyari("Çokgen", s);
            } else if (kenar >= 3 && std::isfinite(uzak(c, p))) {
                const long nk = static_cast<long>(kenar);
                // Direction from the centre to the second click, in degrees. For centre (0,0) and
                // a click at (0,10) it is 90, with radius 10.
                const double aci = std::atan2(p.y - c.y, p.x - c.x) * 180.0 / M_PI;
                EOge_listesi l;
                l.emplace_back(cizim_geo::cokgen(c, uzak(c, p), nk, aci), true);
                _ekle(std::move(l), t_doldur("{0} kenarlı çokgen", {std::to_string(nk)}));
            }
        }
    } else if (a == "kopru" && n == 2) {
        const Nokta p1 = gecici[0];
        gecici.clear();
        _kopru(p1, p);
    }
    if (k.ciz) k.ciz();
}

// Ends the polyline as an open line. With fewer than two points, or with another tool active, it
// adds nothing and just discards the points collected so far.
void Editor_komutlari::_coklu_bitir() {
    if (arac == "coklu" && gecici.size() >= 2) {
        const Nokta_listesi pts = gecici;
        gecici.clear();
        EOge_listesi l;
        l.emplace_back(pts, false);
        _ekle(std::move(l), t("çoklu çizgi"));
    }
    gecici.clear();
    if (k.ciz) k.ciz();
}

void Editor_komutlari::_kapat_coklu() {
    // A closed line needs three points. With fewer, the call changes nothing and the points stay,
    // so drawing can go on.
    if (arac != "coklu" || gecici.size() < 3) return;
    const Nokta_listesi pts = gecici;
    gecici.clear();
    EOge_listesi l;
    // The first point is not repeated at the end; the flag alone closes the line.
    l.emplace_back(pts, true);
    _ekle(std::move(l), t("kapalı çoklu çizgi"));
    if (k.ciz) k.ciz();
}

// Reads the command field according to the active tool. Tool values come first (fillet, chamfer,
// bridge width), then a radius, and whatever is left is a point that takes the same way through
// _nokta_ekle as a click. Text that is refused stays in the field for correction.
void Editor_komutlari::_koordinat_gir() {
    // Blanks around the numbers and their separators go; one inside a
    // number is read as the one reading reads it ("1 5" is no number).
    const std::string s(ascii_kirp(komut_var));
    if (s.empty()) return;
    const std::string a = arac;
    auto var = [&](char c) { return s.find(c) != std::string::npos; };
    auto anlasilmadi = [&] { log("Anlaşılmadı: " + oldugu_gibi(s) + "  (örnek: 100,50   @20,0   @50<45)", true); };
    // The drawing reader refuses coordinates beyond this limit; a line typed
    // past it could never be saved, read back or nested.
    auto sinirda = [](Nokta q) { return std::abs(q.x) <= AZAMI_KOORDINAT_MM && std::abs(q.y) <= AZAMI_KOORDINAT_MM; };
    auto cok_buyuk = [&] {
        log(t_doldur("Koordinat geçersiz ya da çok büyük: {0} (en çok ±{1} mm).", {s, genel_sayi(AZAMI_KOORDINAT_MM)}), true);
    };
    if (a == "filet" || a == "pah") {
        // With these two tools any entry is the radius or distance, never a point.
        const auto v = yazilan_sayi(s, true);
        if (!v) return anlasilmadi();
        filet_var = genel_sayi(*v);
        log(std::string(a == "filet" ? "Filet yarıçapı" : "Pah mesafesi") + ": " + oldugu_gibi(filet_var) + " mm");
        return;
    }
    // A comma or "@" marks a point for the bridge, anything else is its width: "12.5" sets the
    // width, while "12,5" is the point (12, 5).
    if (a == "kopru" && !var(',') && !var('@')) {
        const auto v = yazilan_sayi(s, false);
        if (!v) return anlasilmadi();
        kopru_var = genel_sayi(*v);
        log("Köprü genişliği: " + oldugu_gibi(kopru_var) + " mm");
        return;
    }
    // Once the centre is set, a bare number is the radius. It is turned into a point that far to
    // the right: centre (10,10) and "25" give (35,10), from which _nokta_ekle measures 25 again.
    if ((a == "daire" || a == "cokgen") && gecici.size() == 1 && !var(',') && !var('<')) {
        const auto r = yazilan_sayi(s, false);
        if (!r) return anlasilmadi();
        const Nokta c = gecici[0];
        if (!sinirda({c.x + *r, c.y})) return cok_buyuk();
        komut_var.clear();
        _nokta_ekle({c.x + *r, c.y});
        return;
    }
    // Relative input counts from the last point entered, or from the origin when there is none.
    const Nokta b = gecici.empty() ? Nokta{0.0, 0.0} : gecici.back();
    std::optional<Nokta> p;
    if (s[0] == '@' && var('<')) {
        // Length and angle in degrees: "@50<45" after the point (100,0) gives about (135.36,
        // 35.36). Anything but exactly two parts leaves p empty and is reported below.
        const auto q = bol(s.substr(1), '<');
        if (q.size() == 2) {
            const auto L = yazilan_sayi(q[0], true), A = yazilan_sayi(q[1], true);
            if (L && A) {
                const double r = *A * M_PI / 180.0;
                p = Nokta{b.x + *L * std::cos(r), b.y + *L * std::sin(r)};
            }
        }
    } else if (s[0] == '@') {
        // kartezyen strips the "@" itself, so only the offset has to be added to the base point.
        if (auto d = kartezyen(s)) p = Nokta{b.x + d->x, b.y + d->y};
    } else {
        p = kartezyen(s);
    }
    if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) return anlasilmadi();
    if (!sinirda(*p)) return cok_buyuk();
    // A point typed while selecting or panning starts a line. The switch empties gecici, which
    // does no harm here since p has already been computed from it.
    if (a == "sec" || a == "kaydir") arac_sec("cizgi");
    komut_var.clear();
    _nokta_ekle(*p);
}

// Asks for the text and its settings, checks the limits, has yazi_cizgileri draw the outlines and
// adds them at p. A refusal or failure is reported through the error hook and leaves the drawing
// unchanged; cancelling or entering only blanks ends silently.
void Editor_komutlari::_yazi_ekle(Nokta p) {
    const auto r = sor("Yazı ekle",
                       {{"metin", "Yazı", "metin", {}},
                        {"h", "Yükseklik (mm)", "sayi", {}},
                        {"font", "Yazı tipi", "metin", {}},
                        {"tur", "Tür", "secim", {"İşaretleme", "Kesim"}}},
                       Json{{"metin", ""}, {"h", 10.0}, {"font", "Arial"}, {"tur", "İşaretleme"}});
    if (!r) return;
    const std::string metin = r->value("metin", std::string());
    if (metin.find_first_not_of(" \t\r\n") == std::string::npos) return;
    const double h = (*r)["h"].get<double>();
    const std::string font = r->value("font", std::string());
    auto hata = [&](const std::string& neden) {
        if (m.kancalar.hata) m.kancalar.hata("Yazı", "Yazı oluşturulamadı:\n" + neden);
    };
    // The limits are checked before the font renderer is called. The text limit counts characters,
    // so Turkish letters are not charged double, while the limit on the font name counts bytes.
    if (kod_noktasi_sayisi(metin) > YAZI_SINIRI) return hata("en çok " + std::to_string(YAZI_SINIRI) + " karakter yazılabilir.");
    if (std::abs(h) > YAZI_YUKSEKLIK_SINIRI) return hata("yükseklik en çok " + genel_sayi(YAZI_YUKSEKLIK_SINIRI) + " mm olabilir.");
    if (font.size() > 200) return hata("yazı tipi adı çok uzun.");
    std::vector<cizim_geo::Cizgi> cizgiler;
    try {
        cizgiler = yazi_cizgileri(metin, h, font);
    } catch (const std::exception& e) {
        // A missing renderer arrives here as an exception too, and its message is shown as the
        // reason.
        return hata(e.what());
    }
    const std::string tur = r->value("tur", std::string()) == "İşaretleme" ? "isaret" : "kes";
    EOge_listesi yeni;
    // The outlines are moved by the clicked point and collected, so that the whole text goes to
    // _ekle in one call and not letter by letter.
    for (const auto& c : cizgiler) yeni.emplace_back(cizim_geo::tasi(c.pts, p.x, p.y), c.kapali, tur);
    _ekle(std::move(yeni), t_doldur("yazı '{0}'", {metin}));
}

// ----------------------------------------------------------- click preview

Editor_komutlari::Onizleme Editor_komutlari::_onizleme_hesapla(double sx, double sy) const {
    // Works out what a click at this position would do and returns it as shapes, each with a kind,
    // plus a message. The method is const and the geometry functions return new points, so the
    // drawing stays as it is.
    Onizleme on;
    on.konum = {sx, sy};
    const bool kilit = k.arka_kilit && k.arka_kilit();
    const auto h = isabet(m.ogeler, g, sx, sy, 9.0, kilit);
    if (!h) return on;
    const EOge& o = m.ogeler[h->indeks];
    // Repeats the first point at the end, so that a closed line can be drawn as a plain sequence
    // of points.
    auto kapat = [](Nokta_listesi p, bool kapali) {
        if (kapali && !p.empty()) p.push_back(p.front());
        return p;
    };
    // Added before any tool is looked at, so the line under the pointer stays highlighted even
    // when a case below returns early with a message.
    on.ogeler.push_back({"vurgu", kapat(o.pts, o.kapali)});
    try {
        if (arac == "uzat") {
            if (o.kapali) {
                on.mesaj = "Kapalı çizgi uzatılamaz";
                return on;
            }
            const double L = cizim_geo::uzunluk(o.pts, false);
            // The end nearer to the hit is extended: on a line of length 100 a hit at 30 picks the
            // start (0), one at 70 picks the end (-1).
            const int uc = h->s < L / 2 ? 0 : -1;
            const auto yeni = cizim_geo::uzat(o.pts, uc, _digerleri(o.id));
            if (!yeni) {
                on.mesaj = "Bu yönde kesişen çizgi yok";
                return on;
            }
            // Shows just the added piece, between the new end and the old one; its length is the
            // number in the message.
            const Nokta_listesi E =
                uc == 0 ? Nokta_listesi{yeni->front(), o.pts.front()} : Nokta_listesi{o.pts.back(), yeni->back()};
            on.ogeler.push_back({"ekle", E});
            on.mesaj = "+" + ondalik(uzak(E[0], E[1]), 2) + " mm";
        } else if (arac == "klip") {
            const auto ks = cizim_geo::kesisim_parametreleri(o.pts, o.kapali, _digerleri(o.id));
            const auto kalan = cizim_geo::klip(o.pts, o.kapali, ks, h->s);
            // The whole line is marked as removed first, then the pieces that would remain follow
            // it in the list.
            on.ogeler.push_back({"sil", kapat(o.pts, o.kapali)});
            for (const auto& c : kalan) on.ogeler.push_back({"kalan", kapat(c.pts, c.kapali)});
            if (ks.empty()) on.mesaj = "Kesişim yok — çizginin tamamı silinir";
        } else if (arac == "bol") {
            on.ogeler.push_back({"nokta", {h->nokta}});
        } else if (arac == "filet" || arac == "pah") {
            const double v = deger(filet_var, 5.0);
            const auto kose = cizim_geo::en_yakin_kose(o.pts, o.kapali, g.dunya(sx, sy));
            // The reach of 12 is divided by the view scale, so it covers the same distance on
            // screen at any zoom: at scale 2 it is 6 drawing units. The lower bound keeps a scale
            // of zero from dividing.
            if (!kose || kose->first > 12.0 / std::max(g.olcek, 1e-9)) {
                on.mesaj = "Köşeye yaklaşın";
                return on;
            }
            const auto yeni = arac == "filet" ? cizim_geo::filet(o.pts, o.kapali, kose->second, v)
                                              : cizim_geo::pah(o.pts, o.kapali, kose->second, v);
            if (!yeni) {
                on.mesaj = genel_sayi(v) + " mm bu köşeye sığmıyor";
                return on;
            }
            on.ogeler.push_back({"ekle", kapat(*yeni, o.kapali)});
        }
    } catch (const std::exception& e) {
        // A failed calculation ends up as the message; shapes already added, at least the
        // highlight, are still returned.
        on.mesaj = std::string("önizleme yok (") + e.what() + ")";
    }
    return on;
}

}  // namespace velmorak
