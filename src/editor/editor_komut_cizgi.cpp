// Adding, replacing and deleting lines; the clipboard copy; joining open
// lines (each line type on its own); the clean-ups; the split, trim and
// extend clicks; fillet and chamfer at one corner and at every corner.
#include "editor/editor_komutlari.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/dil.h"
#include "core/numbers.h"
#include "core/yazilan_sayi.h"
#include "parts/cizim_model.h"
#include "parts/cizim_onarim.h"
#include "parts/iki_kez_cizilen.h"

namespace velmorak {

namespace {

std::string tam(std::size_t n) { return std::to_string(n); }

// Returns l.size() for an unknown id; callers must compare with that before indexing.
std::size_t indeks(const EOge_listesi& l, long id) {
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].id == id) return i;
    return l.size();
}

}  // namespace

std::string genel_sayi(double x) { return tek_okunur(g_bicimi(sifir_normalle(x))); }

std::optional<double> yazilan_sayi(std::string_view metin, bool virgul, std::span<const std::string_view> birimler) {
    // Where a comma parts the numbers it is never a decimal comma.
    if (!virgul && metin.find(',') != std::string_view::npos) return std::nullopt;
    const SayiOkumasi o = yazilan_sayi_oku(metin, birimler);
    if (!o.deger || !std::isfinite(*o.deger)) return std::nullopt;
    return o.deger;
}

Editor_komutlari::Editor_komutlari(Editor_modeli& m_, const Gorunum& g_)
    : m(m_), g(g_), boyut_onceki(Json{{"merkez", "merkez"}, {"kilit", true}, {"gecmis", Json::array()}}) {}

// Text that does not read as a finite number silently gives the default, so a half-typed field
// never stops a command.
double Editor_komutlari::deger(const std::string& metin, double varsayilan) const {
    return yazilan_sayi(metin).value_or(varsayilan);
}

// Shows the form and vets the answer. No dialog callback, a cancelled form and a single missing or
// non-finite number all return nothing, so callers may read their numeric fields without further
// checks.
std::optional<Json> Editor_komutlari::sor(const std::string& baslik, const Form_alanlari& alanlar,
                                          const Json& degerler, const std::string& aciklama) {
    if (!k.sor) return std::nullopt;
    auto r = k.sor(baslik, alanlar, degerler, aciklama);
    if (!r) return r;
    for (const Form_alani& a : alanlar) {
        const auto it = r->find(a.anahtar);
        if (a.tur == "sayi" || a.tur == "tamsayi") {
            // A number that is not finite never reaches a command.
            if (it == r->end() || !it->is_number() || !std::isfinite(it->get<double>())) return std::nullopt;
        } else if (a.tur == "secim" && it != r->end() && it->is_string()) {
            // The list may show translated words; the commands compare the
            // stored Turkish ones.
            *it = geri(it->get<std::string>(), a.secenekler);
        }
    }
    return r;
}

// Both callbacks are optional, so the commands also run without a window.
void Editor_komutlari::yeniden_ciz() const {
    if (k.ciz) k.ciz();
    if (k.durum) k.durum();
}

// ------------------------------------------------------------ shared steps

bool Editor_komutlari::_secilebilir(const EOge& o) const {
    // A background line is refused only while the lock callback exists and reports true; other
    // types always pass.
    return !(o.tur == "arka" && k.arka_kilit && k.arka_kilit());
}

std::vector<std::size_t> Editor_komutlari::_secili_indeksler() const {
    std::vector<std::size_t> r;
    for (std::size_t i = 0; i < m.ogeler.size(); ++i)
        if (m.secili.count(m.ogeler[i].id)) r.push_back(i);
    return r;
}

// With nothing selected, a command that uses this works on every line.
std::vector<std::size_t> Editor_komutlari::_hedef() const {
    auto r = _secili_indeksler();
    if (!r.empty()) return r;
    for (std::size_t i = 0; i < m.ogeler.size(); ++i) r.push_back(i);
    return r;
}

// Leaves the edited line out, as it would otherwise meet itself along its whole length when
// intersections are sought.
cizim_geo::Cizgi_listesi Editor_komutlari::_digerleri(long haric) const {
    cizim_geo::Cizgi_listesi r;
    for (const EOge& o : m.ogeler)
        if (o.id != haric) r.push_back({o.pts, o.kapali});
    return r;
}

// Like the other edits here, this calls _kaydet_geri before touching the list and _degisti after
// it. The empty case returns earlier, so it triggers neither.
void Editor_komutlari::_ekle(EOge_listesi yeni, const std::string& ad) {
    if (yeni.empty()) return;
    m._kaydet_geri();
    const std::size_t n = yeni.size();
    for (EOge& o : yeni) m.ogeler.push_back(std::move(o));
    // `ad` comes translated; the sentence around it is translated here.
    log(ad.empty() ? t_doldur("{0} çizgi eklendi.", {tam(n)}) : t_doldur("{0} eklendi.", {ad}));
    m._degisti();
}

// Puts the new lines in the old one's place, so the order of the list, which settles ties in
// picking, is kept. An empty yeniler simply removes the line; an unknown id does nothing.
void Editor_komutlari::_degistir(long eski_id, const cizim_geo::Cizgi_listesi& yeniler, const std::string& mesaj) {
    const std::size_t i = indeks(m.ogeler, eski_id);
    if (i == m.ogeler.size()) return;
    m._kaydet_geri();
    // Type and colour are copied out because the erase below destroys the line they belong to.
    const std::string tur = m.ogeler[i].tur;
    const int renk = m.ogeler[i].renk;
    EOge_listesi parcalar;
    for (const auto& c : yeniler) parcalar.emplace_back(c.pts, c.kapali, tur, renk);
    m.ogeler.erase(m.ogeler.begin() + static_cast<std::ptrdiff_t>(i));
    m.ogeler.insert(m.ogeler.begin() + static_cast<std::ptrdiff_t>(i), std::make_move_iterator(parcalar.begin()),
                    std::make_move_iterator(parcalar.end()));
    log(mesaj);
    m._degisti({eski_id});
}

void Editor_komutlari::_sil() {
    if (m.secili.empty()) return;
    m._kaydet_geri();
    // A copy, so the set given to _degisti stays whole whatever happens to m.secili.
    const Kimlikler ids = m.secili;
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    log(tam(ids.size()) + " grafik silindi.");
    m._degisti(ids);
}

// --------------------------------------------------------------- clipboard

void Editor_komutlari::_panoya(bool kes) {
    const auto sec = _secili_indeksler();
    if (sec.empty()) return;
    // The copies reach the clipboard before _sil runs. After it the indices in sec no longer match
    // the list, and only their number is still used.
    EOge_listesi secilenler;
    for (std::size_t i : sec) secilenler.push_back(m.ogeler[i].kopya());
    pano_doldur(secilenler);
    if (kes) {
        _sil();
        log(tam(sec.size()) + " çizgi kesildi (panoda).");
    } else {
        log(tam(sec.size()) + " çizgi panoya kopyalandı.");
    }
}

// -------------------------------------------------------------------- join

void Editor_komutlari::_birlestir(bool tumu) {
    std::vector<std::size_t> hedef;
    if (tumu) {
        for (std::size_t i = 0; i < m.ogeler.size(); ++i) hedef.push_back(i);
    } else {
        hedef = _secili_indeksler();
    }
    // Closed lines have no free ends to join, so they drop out and stay untouched.
    std::erase_if(hedef, [&](std::size_t i) { return m.ogeler[i].kapali; });
    if (hedef.empty()) {
        log("Birleştirmek için açık çizgileri seçin.");
        return;
    }
    const double tol = deger(birlestir_var, 0.5);
    // Each line type is joined on its own: a chain never mixes cut lines
    // with marking, film or background lines, and keeps the type and colour
    // of its group's first line.
    struct Grup {
        std::string tur;
        int renk;
        std::vector<Nokta_listesi> cizgiler;
        cizim_geo::Cizgi_listesi zincirler;
    };
    std::vector<Grup> gruplar;
    for (std::size_t i : hedef) {
        const EOge& o = m.ogeler[i];
        // A linear search keeps the groups in the order their types first appear, which is also
        // the order of the new lines.
        auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const Grup& g) { return g.tur == o.tur; });
        if (it == gruplar.end()) {
            gruplar.push_back({o.tur, o.renk, {}, {}});
            // push_back may move the storage, so the iterator is taken anew.
            it = gruplar.end() - 1;
        }
        it->cizgiler.push_back(o.pts);
    }
    std::size_t zincir = 0, kapali = 0;
    for (Grup& gr : gruplar) {
        // All chains are worked out before the list changes, so the early return below leaves the
        // drawing as it was.
        gr.zincirler = cizim_geo::birlestir(gr.cizgiler, tol);
        zincir += gr.zincirler.size();
        for (const auto& c : gr.zincirler) kapali += c.kapali;
    }
    // As many chains as lines means nothing was linked, unless a chain closed. One open line whose
    // ends meet gives 1 chain from 1 line with kapali 1, and must go on; three lines of which two
    // link give 2 chains and go on as well.
    if (zincir == hedef.size() && kapali == 0) {
        log("Birleşecek uç bulunamadı (tolerans " + genel_sayi(tol) + " mm).");
        return;
    }
    m._kaydet_geri();
    Kimlikler ids;
    // Ids are collected first because indices shift as soon as lines are erased.
    for (std::size_t i : hedef) ids.insert(m.ogeler[i].id);
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    Kimlikler yeni;
    for (const Grup& gr : gruplar)
        for (const auto& c : gr.zincirler) {
            // Every target line is rebuilt at the end of the list with a new id, also one that
            // found no partner. That is why the selection is set again from the new ids.
            m.ogeler.emplace_back(c.pts, c.kapali, gr.tur, gr.renk);
            yeni.insert(m.ogeler.back().id);
        }
    m.secili = yeni;
    log("komut: Birleştir — " + tam(hedef.size()) + " çizgi → " + tam(zincir) + " (" + tam(kapali) + " kapalı)");
    m._degisti(ids);
}

// --------------------------------------------------------------- clean-ups

void Editor_komutlari::_kucukleri_sil() {
    const auto r = sor("Küçük çizgileri sil", {{"e", "Şundan küçük (mm)", "sayi", {}}}, Json{{"e", 0.1}});
    if (!r) return;
    const double e = (*r)["e"].get<double>();
    Kimlikler ids;
    // Looks at the whole drawing, not just the selection. The comparison is strict: with 0.1 a
    // line of exactly 0.1 mm stays.
    for (const EOge& o : m.ogeler)
        if (cizim_geo::uzunluk(o.pts, o.kapali) < e) ids.insert(o.id);
    if (ids.empty()) {
        log("Küçük çizgi yok.");
        return;
    }
    m._kaydet_geri();
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    log(tam(ids.size()) + " küçük çizgi silindi.");
    m._degisti(ids);
}

void Editor_komutlari::_ciftleri_sil() {
    // Duplicates as the drawing check finds them, at 0.01 mm.
    Cift_arayici arayici(0.01);
    Kimlikler ids;
    for (const EOge& o : m.ogeler)
        if (arayici.cift_mi(std::make_shared<const Oge>(o.pts, o.kapali, nullptr, o.tur))) ids.insert(o.id);
    if (ids.empty()) {
        log("Çift çizgi yok.");
        return;
    }
    m._kaydet_geri();
    std::erase_if(m.ogeler, [&](const EOge& o) { return ids.count(o.id) > 0; });
    log(tam(ids.size()) + " çift çizgi silindi.");
    m._degisti(ids);
}

void Editor_komutlari::_sadelestir() {
    const auto hedef = _hedef();
    const auto r = sor("Pürüzsüzleştir", {{"t", "Tolerans (mm)", "sayi", {}}}, Json{{"t", 0.05}},
                       "Çok kısa parçalardan oluşan eğrileri (spline / Bezier) daha az noktayla, aynı şekilde çizer.");
    if (!r) return;
    const double tol = (*r)["t"].get<double>();
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t i : hedef) {
        EOge& o = m.ogeler[i];
        Nokta_listesi yeni = cizim_geo::sadelestir(o.pts, o.kapali, tol);
        // A result without fewer points is thrown away, so such a line keeps its exact shape and
        // is not reported. A simplified line keeps its id and place.
        if (yeni.size() < o.pts.size()) {
            o.pts = std::move(yeni);
            ids.insert(o.id);
        }
    }
    log(tam(ids.size()) + " çizgi sadeleştirildi.");
    m._degisti(ids);
}

// ---------------------------------------------------- split, trim, extend

void Editor_komutlari::_duzenle_tik(double sx, double sy) {
    const bool kilit = k.arka_kilit && k.arka_kilit();
    // Picks within 9 px, a little wider than the default of 7.
    const auto h = isabet(m.ogeler, g, sx, sy, 9.0, kilit);
    if (!h) {
        log("Bir çizginin üstüne tıklayın.");
        return;
    }
    const EOge& o = m.ogeler[h->indeks];
    // o refers into m.ogeler and _degistir erases that element, so the id is copied and o is not
    // read after such a call.
    const long id = o.id;
    const double s = h->s;
    if (arac == "bol") {
        const auto parcalar = cizim_geo::bol(o.pts, o.kapali, s);
        // An open line cut at its very end yields fewer than two pieces and counts as unchanged. A
        // closed line counts as changed even with one piece, because the cut opens it.
        const bool degisti = parcalar.size() >= 2 || o.kapali;
        _degistir(id, parcalar, std::string("komut: Bölünmüş") + (degisti ? "" : " (uçta — değişmedi)"));
    } else if (arac == "klip") {
        // The crossings with the other lines bound the piece to remove, and s tells which piece
        // was clicked. Without crossings there is no bound and the whole line goes.
        const auto ks = cizim_geo::kesisim_parametreleri(o.pts, o.kapali, _digerleri(id));
        const auto kalan = cizim_geo::klip(o.pts, o.kapali, ks, s);
        _degistir(id, kalan, std::string("komut: Klip") + (ks.empty() ? " (kesişim yok — çizgi silindi)" : ""));
    } else if (arac == "uzat") {
        if (o.kapali) {
            log("Kapalı çizgi uzatılamaz.");
            return;
        }
        const double L = cizim_geo::uzunluk(o.pts, false);
        // The half that was clicked chooses the end: on a line of 100 mm a click at 30 extends the
        // start (0), a click at 50 or beyond the end (-1).
        const int uc = s < L / 2 ? 0 : -1;
        const auto yeni = cizim_geo::uzat(o.pts, uc, _digerleri(id));
        if (!yeni) {
            log("Uzatma yönünde kesişen çizgi yok.");
            return;
        }
        _degistir(id, {{*yeni, false}}, "komut: Genişlet");
    } else if (arac == "filet" || arac == "pah") {
        _kose_islem(id, g.dunya(sx, sy), deger(filet_var, 5.0), arac);
    }
}

// Tries a corner of the clicked line first, then the point where it meets another open line. Every
// step that can fail comes before the list is changed.
void Editor_komutlari::_kose_islem(long id, Nokta p, double v, const std::string& tur) {
    const std::size_t i = indeks(m.ogeler, id);
    if (i == m.ogeler.size()) return;
    const EOge& o = m.ogeler[i];
    auto islem = [&](const Nokta_listesi& pts, bool kapali, std::size_t k) {
        return tur == "filet" ? cizim_geo::filet(pts, kapali, k, v) : cizim_geo::pah(pts, kapali, k, v);
    };
    const std::string basari = std::string("komut: ") + (tur == "filet" ? "Filet" : "Pah") + " " + genel_sayi(v) + " mm";
    // 12 px in mm: at scale 2 the click may miss the corner by 6 mm.
    const double tol = 12.0 / std::max(g.olcek, 1e-9);
    const auto kose = cizim_geo::en_yakin_kose(o.pts, o.kapali, p);
    if (kose && kose->first <= tol) {
        const auto yeni = islem(o.pts, o.kapali, kose->second);
        // A corner was hit but the size does not fit, so the command ends here and does not go on
        // to look for a second line.
        if (!yeni) {
            log(genel_sayi(v) + " mm bu köşeye sığmıyor (kenarlar kısa).");
            return;
        }
        _degistir(id, {{*yeni, o.kapali}}, basari);
        return;
    }
    // Two open lines meeting at the click: joined first, then the corner.
    auto uzak = [](Nokta a, Nokta b) { return std::hypot(a.x - b.x, a.y - b.y); };
    // The first open line in list order with an end near the click, not the nearest one.
    std::optional<std::size_t> komsu;
    if (!o.kapali)
        for (std::size_t j = 0; j < m.ogeler.size(); ++j) {
            const EOge& b = m.ogeler[j];
            if (j == i || b.kapali || b.pts.empty()) continue;
            if (uzak(b.pts.front(), p) < tol || uzak(b.pts.back(), p) < tol) {
                komsu = j;
                break;
            }
        }
    // 1e9 stands for "no end near the click" on a closed or empty line.
    const double uc = o.kapali || o.pts.empty() ? 1e9 : std::min(uzak(o.pts.front(), p), uzak(o.pts.back(), p));
    if (komsu && uc < tol) {
        // Ends that look joined on screen are not enough: they must meet within 0.001 mm, or two
        // chains come back and the hint below is logged.
        const auto zincir = cizim_geo::birlestir({o.pts, m.ogeler[*komsu].pts}, 0.001);
        if (zincir.size() == 1) {
            const auto k2 = cizim_geo::en_yakin_kose(zincir[0].pts, zincir[0].kapali, p);
            const auto yeni = k2 ? islem(zincir[0].pts, zincir[0].kapali, k2->second) : std::nullopt;
            if (yeni) {
                m._kaydet_geri();
                const long komsu_id = m.ogeler[*komsu].id;
                // Built before the assignment because o is the very element being overwritten. The
                // merged line takes the clicked line's type and colour, whatever the neighbour
                // had.
                EOge yeni_oge(*yeni, zincir[0].kapali, o.tur, o.renk);
                m.ogeler[i] = std::move(yeni_oge);
                // The erase comes after the replacement: with komsu at 1 and i at 3, erasing first
                // would shift the clicked line to 2 and i would point at another one.
                m.ogeler.erase(m.ogeler.begin() + static_cast<std::ptrdiff_t>(*komsu));
                log(basari);
                m._degisti({id, komsu_id});
                return;
            }
        }
    }
    log("Köşeye (iki kenarın birleştiği noktaya) tıklayın.");
}

void Editor_komutlari::_tum_koseler() {
    std::vector<std::size_t> konturlar;
    for (std::size_t i : _secili_indeksler())
        if (m.ogeler[i].kapali) konturlar.push_back(i);
    if (konturlar.empty()) {
        log("Önce kapalı kontur seçin.");
        return;
    }
    const auto r = sor("Tüm köşeleri yuvarlat", {{"r", "Yarıçap (mm)", "sayi", {}}}, Json{{"r", 5.0}});
    if (!r) return;
    const double R = (*r)["r"].get<double>();
    m._kaydet_geri();
    Kimlikler ids;
    for (std::size_t ki : konturlar) {
        EOge& o = m.ogeler[ki];
        // Works on a copy, so the comparison at the end can tell whether any corner changed and
        // leave other outlines unreported.
        Nokta_listesi pts = o.pts;
        std::size_t i = 0;
        while (i < pts.size()) {
            auto yeni = cizim_geo::filet(pts, true, i, R);
            // A corner the radius does not fit stays sharp and the walk goes on. A result that
            // adds no points is dropped as well, since the step below relies on the gain.
            if (yeni && yeni->size() > pts.size()) {
                const std::size_t kazanc = yeni->size() - pts.size();
                pts = std::move(*yeni);
                // Jumps over the new arc, whose points would otherwise be rounded in turn. If a
                // square's corner 0 becomes 9 points, the list grows from 4 to 12, the gain is 8
                // and i moves to 9, the next original corner.
                i += kazanc + 1;
            } else {
                ++i;
            }
        }
        if (pts != o.pts) {
            o.pts = std::move(pts);
            ids.insert(o.id);
        }
    }
    log(tam(ids.size()) + " konturun köşeleri yuvarlatıldı (R " + genel_sayi(R) + ").");
    m._degisti(ids);
}

}  // namespace velmorak
