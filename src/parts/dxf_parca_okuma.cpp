// Block expansion, the drawing unit and the stand-alone DXF part reader.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <new>
#include <unordered_map>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "parts/dxf_parca.h"
#include "parts/parca_geometrisi.h"
#include "parts/hizli_egri.h"

namespace velmorak {

// ------------------------------------------------ block expansion, units

namespace {

// The state of one walk, shared by each level of the recursion. The first three members are
// references to the arguments of _duz_varliklar, so a Yuruyus must not outlive that call. uretilen
// counts only entities made by expansion, not those of the list the walk began with.
struct Yuruyus {
    const BelgeRef& belge;
    const Varlik_alici& alici;
    const Acilmayan_alici& acilmayan;
    std::size_t uretilen = 0;
    dxf::GenisletmeSayaci sayac;
    // Keyed by block name and depth, because the same block opens fewer nested levels the deeper
    // it is met. The value is for a single cell of the reference, so that references with other
    // column and row counts can share it.
    std::map<std::pair<std::string, int>, double> boyutlar;
    std::vector<const dxf::Blok*> acilan;  // the blocks being expanded, outermost first
};

// Compares block objects rather than names. acilan holds only the chain from the outermost
// reference down to the present one, so a block used twice side by side is not taken for one that
// holds itself.
bool aciliyor(const Yuruyus& y, const dxf::Blok* blok) {
    return std::find(y.acilan.begin(), y.acilan.end(), blok) != y.acilan.end();
}

// Entities a full expansion of a reference at `derinlik` would make, nested
// references included; computed from the block table without making any.
// A block already being expanded adds nothing, as the walk leaves it; a
// size remembered from another chain of blocks can only be the smaller, so
// the count made while walking stays the final check.
double genisletme_boyutu(Yuruyus& y, const dxf::Varlik& e, int derinlik) {
    const dxf::Blok* blok = y.belge->blok(e.ad);
    if (!blok || aciliyor(y, blok)) return 0.0;
    // A column or row count below 1 counts as 1: 3 columns and 0 rows make 3 cells.
    const double hucre = std::max(1.0, static_cast<double>(e.sutun_sayisi)) *
                         std::max(1.0, static_cast<double>(e.satir_sayisi));
    const auto anahtar = std::make_pair(e.ad, derinlik);
    double tek;
    if (auto it = y.boyutlar.find(anahtar); it != y.boyutlar.end()) {
        tek = it->second;
    } else {
        y.boyutlar[anahtar] = 0.0;
        tek = 0.0;
        y.acilan.push_back(blok);
        for (const dxf::Varlik& v : blok->varliklar) {
            // A nested reference counts as one entity and then adds its own contents, as uretilen
            // does in the walk. A block of 10 lines and 2 plain references to a block of 5 lines
            // gives 12 + 2 * 5 = 22, and a 3 by 2 array of it gives 132. The sum is a double, so
            // huge fan-out cannot wrap round to a small number.
            tek += 1.0;
            if (v.tur == "INSERT" && derinlik + 1 < BLOK_DERINLIK_SINIRI)
                tek += genisletme_boyutu(y, v, derinlik + 1);
            // Far past the cap the exact size no longer matters, so the rest of the block is not
            // counted.
            if (tek > 1e18) break;
        }
        y.acilan.pop_back();
        y.boyutlar[anahtar] = tek;
    }
    // The items in ozellikler are added once for the reference, not once per cell.
    return tek * hucre + static_cast<double>(e.ozellikler.size());
}

[[noreturn]] void blok_siniri_asildi() {
    throw DegerHatasi("Çizimdeki blok başvuruları çok fazla öğe üretiyor (en çok " +
                      std::to_string(AZAMI_BLOK_VARLIGI) + "); dosya okunamadı.");
}

}  // namespace

bool iki_katmanli(const dxf::Varlik& e) {
    std::size_t n = 0;
    for (const dxf::Grup& g : e.gruplar) {
        if (g.kod == 101 || g.kod >= 1000) break;  // embedded objects and extended data
        n += g.kod == 8;
    }
    return n > 1;
}

std::string grup_ihlali_metni(const dxf::GrupIhlali& h, const std::string& tur) {
    using T = dxf::GrupIhlali::Tur;
    const std::string kod = std::to_string(h.kod);
    const std::string kose = std::to_string(h.kose);
    switch (h.tur) {
        case T::eksik:
            // A kose other than 0 ties the breach to one vertex and is tested first; the wordings
            // by entity type below are for the record as a whole.
            if (h.kose) return t_doldur("{0}. köşede grup {1} yok", {kose, kod});
            if (h.kod == 40 && (tur == "CIRCLE" || tur == "ARC")) return t("yarıçapı yok (grup 40)");
            if (h.kod == 40 && tur == "ELLIPSE") return t("elipsin eksen oranı yok (grup 40)");
            if ((h.kod == 11 || h.kod == 21) && tur == "ELLIPSE") return t("elipsin büyük ekseni yok (grup 11/21)");
            return t_doldur("grup {0} yok", {kod});
        case T::iki_kez:
            if (h.kose) return t_doldur("{0}. köşede grup {1} iki kez", {kose, kod});
            return t_doldur("iki öğenin değerleri bir kayıtta (grup {0} iki kez)", {kod});
        case T::sayi: {
            // A count that is no whole number is shown as the file has it.
            const std::string beklenen = h.beklenen_metni ? (h.beklenen_metni->empty() ? std::string("\"\"")
                                                                                      : *h.beklenen_metni)
                                                          : std::to_string(h.beklenen);
            if (h.kod == 90)
                return t_doldur("köşe sayısı {0}, grup 90 ise {1} diyor", {std::to_string(h.okunan), beklenen});
            return t_doldur("{0} okundu, grup {1} ise {2} diyor", {std::to_string(h.okunan), kod, beklenen});
        }
        // The only case that leaves the switch. The text after it also serves a value that has no
        // case, so the function returns a text for any h.tur.
        case T::yersiz:
            break;
    }
    return t_doldur("grup {0} bu kayıtta olamaz", {kod});
}

namespace {

// Goes depth first and in list order, so the contents of a block arrive exactly where its
// reference stood. False means only that alici asked to stop; it is passed up through all levels.
// A reference that is skipped or fails does not end the walk.
bool yuru(Yuruyus& y, const std::vector<VarlikRef>& varliklar, int derinlik) {
    for (const VarlikRef& e : varliklar) {
        if (e->tur == "INSERT") {
            const dxf::Blok* blok = y.belge->blok(e->ad);
            // An empty neden means "expand", and the first reason that applies wins. The tests
            // that also ask for y.acilmayan matter only when there is a report: without one such a
            // reference is still expanded. The test for a missing block must stay ahead of those
            // that read blok->ad or blok->grup_ihlali.
            std::string neden;
            const dxf::Vec3& n = e->ekstruzyon;
            // A record breaking the group table names no block for sure.
            if (y.acilmayan && e->grup_ihlali)
                neden = grup_ihlali_metni(*e->grup_ihlali, e->tur);
            else if (!blok)
                neden = t_doldur("\"{0}\" bloğu çizimde yok", {e->ad});
            else if (aciliyor(y, blok))
                neden = t_doldur("\"{0}\" bloğu kendini içeriyor", {blok->ad});
            else if (y.acilmayan && e->ekstruzyon_var && n.x == 0.0 && n.y == 0.0 && n.z == 0.0)
                neden = t("ekstrüzyon yönü sıfır (210/220/230)");
            else if (y.acilmayan && iki_katmanli(*e))
                neden = t("iki öğenin değerleri bir kayıtta (grup 8 iki kez)");
            else if (y.acilmayan && blok->grup_ihlali)
                neden = t_doldur(blok->grup_ihlali->tur == dxf::GrupIhlali::Tur::iki_kez
                                     ? "\"{0}\" bloğunun başlığında grup {1} iki kez: bloğun ilk öğesinin satırları kaybolmuş"
                                     : "\"{0}\" bloğunun başlığında grup {1}: bloğun ilk öğesinin satırları kaybolmuş",
                                 {blok->ad, std::to_string(blok->grup_ihlali->kod)});
            else if (derinlik >= BLOK_DERINLIK_SINIRI)
                neden = t_doldur("bloklar {0} düzeyden derin iç içe", {std::to_string(BLOK_DERINLIK_SINIRI)});
            if (!neden.empty()) {
                // With a report alici never receives an INSERT: each one is reported, expanded or
                // dropped after a failed expansion. Without a report alici must expect those that
                // are too deep or hold themselves.
                if (y.acilmayan) {
                    y.acilmayan(e, neden);
                    continue;
                }
                // Without a report, a reference that cannot be expanded is
                // passed on itself, as the walk's depth limit leaves it; a
                // missing block ends it silently.
                if (blok && !y.alici(e)) return false;
                continue;
            }
            // Count before expanding, so that a reference whose blocks would
            // fan out past the cap is refused before any entity is made.
            if (static_cast<double>(y.uretilen) + genisletme_boyutu(y, *e, derinlik) >
                static_cast<double>(AZAMI_BLOK_VARLIGI))
                blok_siniri_asildi();
            // One shared vector holds all the entities of this expansion. It is const and never
            // grows, so the addresses taken from it below stay valid.
            std::shared_ptr<const std::vector<dxf::Varlik>> sanal;
            try {
                sanal = std::make_shared<const std::vector<dxf::Varlik>>(
                    dxf::sanal_varliklar(*y.belge, *e, &y.sayac));
            } catch (const std::bad_alloc&) {
                // bad_alloc is also a std::exception; without this handler the next one would
                // treat running out of memory as a broken block and go on with entities missing.
                throw;
            } catch (const std::exception&) {
                // A missing or broken block ends this reference silently.
                continue;
            }
            // Nested references are in this number too, and their contents are added when the
            // recursion expands them. A total of exactly 500,000 passes; one more fails.
            y.uretilen += sanal->size();
            if (y.uretilen > AZAMI_BLOK_VARLIGI) blok_siniri_asildi();
            std::vector<VarlikRef> alt;
            alt.reserve(sanal->size());
            // Each reference points at one entity but shares ownership of the whole vector, so a
            // receiver that keeps a single entity keeps all its siblings in memory.
            for (const dxf::Varlik& v : *sanal) alt.emplace_back(sanal, &v);
            // The block is marked only while its own contents are walked; the next reference to it
            // in the same list is expanded again.
            y.acilan.push_back(blok);
            // The recursion stays outside the try above. The cap's DegerHatasi from a deeper
            // level, or an exception from the receiver, thus reaches the caller instead of being
            // swallowed as a broken block.
            const bool devam = yuru(y, alt, derinlik + 1);
            y.acilan.pop_back();
            if (!devam) return false;
            continue;
        }
        if (yoksayilan_tur_mu(e->tur)) continue;
        if (!y.alici(e)) return false;
    }
    return true;
}

}  // namespace

bool _duz_varliklar(const BelgeRef& belge, const std::vector<VarlikRef>& varliklar,
                    const Varlik_alici& alici, int derinlik, const Acilmayan_alici& acilmayan) {
    // Sizes, counters and the cap start afresh with each call. A default acilmayan is an empty
    // function, which yuru tests as "no report"; the temporary lives until the call ends, so the
    // reference to it holds for the whole walk.
    Yuruyus y{belge, alici, acilmayan, 0, {}, {}, {}};
    // The reader's own cap stays above ours, so ours (with its clear message)
    // is the one met.
    y.sayac.sinir = 2 * AZAMI_BLOK_VARLIGI;
    return yuru(y, varliklar, derinlik);
}

std::vector<VarlikRef> model_varliklari(const BelgeRef& belge) {
    std::vector<VarlikRef> v;
    v.reserve(belge->model.size());
    // Points into belge->model and shares ownership of belge, so no entity is copied. belge must
    // not be null.
    for (const dxf::Varlik& e : belge->model) v.emplace_back(belge, &e);
    return v;
}

double _birim_carpani(const dxf::Belge& doc) {
    long long kod = 4;
    try {
        kod = doc.baslik_tamsayi("$INSUNITS", 4);
    } catch (const std::exception&) {
        // An unreadable value counts as a missing one, which is millimetres. _okunmayan_birim is
        // what lets a caller tell the two apart.
        kod = 4;
    }
    switch (kod) {
        // The factor multiplies coordinates: with code 1 a width of 4 units becomes 101.6 mm.
        case 1: return 25.4;
        case 2: return 304.8;
        case 4: return 1.0;
        case 5: return 10.0;
        case 6: return 1000.0;
        default: return 1.0;
    }
}

std::optional<std::string> _okunmayan_birim(const dxf::Belge& doc) {
    const auto* g = doc.baslik_degiskeni("$INSUNITS");
    if (!g) return std::nullopt;
    // A variable that is present without a value gives an empty text, and so does one of blanks
    // alone. Both are returned as an optional holding "", so callers must test the optional and
    // not the text.
    const std::string metin = g->empty() ? std::string() : std::string((*g)[0].deger);
    std::size_t b = metin.find_first_not_of(" \t\r\n"), e = metin.find_last_not_of(" \t\r\n");
    const std::string kirpik = b == std::string::npos ? std::string() : metin.substr(b, e - b + 1);
    long long kod = -1;
    const auto r = std::from_chars(kirpik.data(), kirpik.data() + kirpik.size(), kod);
    // The whole text must be used up: for "4.0" from_chars reads the 4 and stops at the point, so
    // the text is returned as unreadable. A leading plus sign is refused too, since from_chars
    // does not accept one.
    const bool tamsayi = !kirpik.empty() && r.ec == std::errc() && r.ptr == kirpik.data() + kirpik.size();
    // Unitless (0) and the five units read; anything else is not a length
    // the reader turns into millimetres.
    if (tamsayi && (kod == 0 || kod == 1 || kod == 2 || kod == 4 || kod == 5 || kod == 6)) return std::nullopt;
    return kirpik;
}

// ------------------------------------------------- stand-alone reading

std::vector<Ham_parca> _parcalara_bol(const dxf::Varlik& e) {
    // Both ways of flattening fill this list, so the clean-up and the test for closedness below
    // are the same for each entity type.
    std::vector<Nokta_listesi> hamlar;
    std::optional<std::vector<EgriParcasi>> hizli;
    sonluluk_denetle(e);
    try {
        hizli = noktalar(e, EGRI_HASSASIYETI_MM);
    } catch (const DegerHatasi& h) {
        // Only the message changes: the entity's name is added so that the user can find it in the
        // drawing.
        throw DegerHatasi(std::string(h.what()) + " (" + varlik_adi(e) + ")");
    }
    // A result that is present but empty is also final: the entity gives no pieces and the general
    // path is not tried.
    if (hizli) {
        for (auto& p : *hizli) hamlar.push_back(std::move(p.pts));
    } else {
        dxf::Yol yol;
        try {
            yol = dxf::yol_yap(e);
        } catch (const dxf::YolHatasi&) {
            // An entity that cannot be made into a path yields no pieces and is no error; the
            // caller goes on with the next one.
            return {};
        }
        std::vector<dxf::Yol> alt_yollar;
        if (yol.alt_yollu())
            alt_yollar = yol.alt_yollar();
        else
            alt_yollar.push_back(std::move(yol));
        for (const dxf::Yol& a : alt_yollar) {
            try {
                Nokta_listesi pts;
                // Only x and y are kept, so the piece is projected onto the drawing's plane.
                for (const dxf::Vec3& v : dxf::duzlestir(a, EGRI_HASSASIYETI_MM)) pts.push_back({v.x, v.y});
                hamlar.push_back(std::move(pts));
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                // This piece alone is dropped.
            }
        }
    }
    std::vector<Ham_parca> sonuc;
    for (const Nokta_listesi& ham : hamlar) {
        koordinat_denetle(ham, e);
        // Each point is compared with the last one kept, not with its neighbour in ham, so many
        // tiny steps cannot vanish together: of x = 0, 0.6e-6 and 1.2e-6 the second is dropped and
        // the third stays.
        Nokta_listesi pts;
        for (const Nokta& p : ham)
            if (pts.empty() || std::hypot(p.x - pts.back().x, p.y - pts.back().y) > 1e-6) pts.push_back(p);
        // A line of zero length has shrunk to one point by now and is left out. _zincirle relies
        // on pieces that are not empty.
        if (pts.size() < 2) continue;
        const double uc = std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y);
        const bool kapali = pts.size() > 2 && uc <= BIRLESTIRME_TOLERANSI_MM;
        // Only a last point that repeats the first is removed. With a gap of 0.03 both ends stay,
        // and the implicit closing edge bridges it.
        if (kapali && uc <= 1e-6) pts.pop_back();
        sonuc.push_back({std::move(pts), kapali});
    }
    return sonuc;
}

namespace {

// Nearest integer with halves to even; out-of-range values are clamped (the
// distance test still decides, a shared cell only costs time).
std::int64_t yakin_hucre(double v) {
    const double r = yuvarla_cift(v);
    // Converting NaN or an out-of-range double to an integer is undefined, so these cases are
    // settled before the cast. The bound of 4.0e18 lies well inside the 64-bit range, which also
    // leaves room for the steps of one cell that komsu_bul takes.
    if (std::isnan(r)) return 0;
    if (r < -4.0e18) return static_cast<std::int64_t>(-4.0e18);
    if (r > 4.0e18) return static_cast<std::int64_t>(4.0e18);
    return static_cast<std::int64_t>(r);
}

struct CiftHash {
    std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& k) const noexcept {
        // The factor keeps the order of the pair in play; a bare exclusive-or would send all cells
        // with equal indices to 0. Collisions cost only time, as the map still compares the full
        // pair.
        return std::hash<std::int64_t>()(k.first) * 1000003u ^ std::hash<std::int64_t>()(k.second);
    }
};

}  // namespace

// Greedy joining: each unused piece in turn starts a chain that grows at both ends until no free
// end lies within tol. Results follow the order of the input, and each piece ends up in exactly
// one chain. The input is copied, not changed.
Parca_zincirleri _zincirle(const std::vector<Kimlikli_parca>& acik_parcalar, double tol) {
    using Hucre = std::pair<std::int64_t, std::int64_t>;
    // A cell wider than tol puts two ends within tol in the same or in adjoining cells, so nine
    // cells are enough. With tol 0.05 the cell is 0.2: x = 0.09 falls in cell 0 and x = 0.12 in
    // cell 1, and the search one cell to each side finds the pair.
    const double hucre = 4.0 * tol;
    auto anahtar = [&](const Nokta& p) -> Hucre {
        return {yakin_hucre(p.x / hucre), yakin_hucre(p.y / hucre)};
    };
    struct Uc {
        std::size_t parca;
        int uc;
    };
    std::unordered_map<Hucre, std::vector<Uc>, CiftHash> uc_dizini;
    for (const auto& p : acik_parcalar)
        if (p.pts.empty()) throw DegerHatasi("Noktası olmayan bir parça zincirlenemez.");
    for (std::size_t i = 0; i < acik_parcalar.size(); ++i) {
        // Both ends are entered, with uc 0 for the front and 1 for the back, since pieces may be
        // drawn in either direction. Entries are never removed; kullanildi makes the search pass
        // over pieces already taken.
        uc_dizini[anahtar(acik_parcalar[i].pts.front())].push_back({i, 0});
        uc_dizini[anahtar(acik_parcalar[i].pts.back())].push_back({i, 1});
    }
    std::vector<char> kullanildi(acik_parcalar.size(), 0);
    struct Bulunan {
        double d;
        std::size_t parca;
        int uc;
    };
    auto komsu_bul = [&](const Nokta& p) -> std::optional<Bulunan> {
        const auto [kx, ky] = anahtar(p);
        std::optional<Bulunan> en;
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = uc_dizini.find({kx + dx, ky + dy});
                if (it == uc_dizini.end()) continue;
                for (const Uc& u : it->second) {
                    if (kullanildi[u.parca]) continue;
                    const auto& pts = acik_parcalar[u.parca].pts;
                    const Nokta& q = u.uc == 0 ? pts.front() : pts.back();
                    const double d = std::hypot(p.x - q.x, p.y - q.y);
                    // A gap of exactly tol still joins. On equal distances the end met first
                    // stays, and as cells and entries are visited in a fixed order the result does
                    // not depend on the hash.
                    if (d <= tol && (!en || d < en->d)) en = Bulunan{d, u.parca, u.uc};
                }
            }
        return en;
    };

    Parca_zincirleri sonuc;
    for (std::size_t bas = 0; bas < acik_parcalar.size(); ++bas) {
        if (kullanildi[bas]) continue;
        kullanildi[bas] = 1;
        Nokta_listesi zincir = acik_parcalar[bas].pts;
        std::set<std::size_t> idler = acik_parcalar[bas].idler;
        // Only the back of the chain is extended, so the chain is turned round to grow the other
        // end and turned again to restore its direction. Starting from 10-20 with pieces 20-30 and
        // 0-10, the first pass gives 10, 20, 30; reversed it takes up 0 to become 30, 20, 10, 0,
        // and the last reversal gives 0, 10, 20, 30.
        for (int gecis = 0; gecis < 2; ++gecis) {
            while (auto b = komsu_bul(zincir.back())) {
                kullanildi[b->parca] = 1;
                const auto& ek = acik_parcalar[b->parca].pts;
                // The end of ek that meets the chain is skipped, so the joint keeps the chain's
                // own point and no near-duplicate arises. A piece met at its back is appended in
                // reverse.
                if (b->uc == 0)
                    zincir.insert(zincir.end(), ek.begin() + 1, ek.end());
                else
                    zincir.insert(zincir.end(), ek.rbegin() + 1, ek.rend());
                idler.insert(acik_parcalar[b->parca].idler.begin(), acik_parcalar[b->parca].idler.end());
            }
            std::reverse(zincir.begin(), zincir.end());
        }
        const bool kapali = zincir.size() > 2 &&
                            std::hypot(zincir.front().x - zincir.back().x,
                                       zincir.front().y - zincir.back().y) <= tol;
        if (kapali) {
            // The last point lies within tol of the first and closing is implicit, so it is
            // dropped.
            zincir.pop_back();
            sonuc.kapalilar.push_back({std::move(zincir), std::move(idler)});
        } else {
            sonuc.aciklar.push_back({std::move(zincir), std::move(idler)});
        }
    }
    return sonuc;
}

namespace {

BelgeRef belge_oku_dosya_acilamadi(const std::string& yol, const std::string& mesaj) {
    try {
        return std::make_shared<const dxf::Belge>(dxf::oku(yol));
    } catch (const DosyaHatasi&) {
        // Only a file that cannot be opened gets the caller's message.
        throw DegerHatasi(mesaj);
    } catch (const dxf::YapiHatasi&) {
        // A structural error leads to a second, recovering read, of which only the document is
        // kept. An exception from that read is not caught by the handlers here and goes to the
        // caller.
        return std::make_shared<const dxf::Belge>(std::move(dxf::kurtararak_oku(yol).belge));
    }
}

}  // namespace

Okuma_sonucu _dxf_oku_eski(const std::string& dosya_yolu) {
    const BelgeRef doc = belge_oku_dosya_acilamadi(dosya_yolu, "Dosya açılamadı.");
    // This reader has no findings to warn with: a file that ends before its
    // end marker may hold another part than the one read, so it is refused,
    // as the drawing check reports it as an error.
    if (doc->kesik)
        throw DegerHatasi(t("Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik). Okunan şekiller "
                            "dosyadakilerden eksik ya da farklı olabilir."));
    if (doc->eof_eksik)
        throw DegerHatasi(t("Dosya eksik: bitiş işareti (EOF) yok, dosya kesilmiş olabilir. Okunan şekiller "
                            "dosyadakilerden eksik olabilir."));
    std::vector<VarlikRef> varliklar;
    // The positions in varliklar serve as entity numbers in each idler set below, so the list must
    // not be reordered afterwards. The receiver never stops the walk, so its result is not looked
    // at.
    _duz_varliklar(doc, model_varliklari(doc), [&](const VarlikRef& e) {
        varliklar.push_back(e);
        return true;
    });
    const double birim_carpani = _birim_carpani(*doc);

    std::vector<Kimlikli_parca> kapali_parcalar, acik_parcalar;
    for (std::size_t i = 0; i < varliklar.size(); ++i) {
        for (Ham_parca& h : _parcalara_bol(*varliklar[i])) {
            // Scaling comes before the chaining, so there the joining tolerance is in millimetres
            // whatever the drawing's unit.
            if (birim_carpani != 1.0)
                for (Nokta& p : h.pts) p = {p.x * birim_carpani, p.y * birim_carpani};
            (h.kapali ? kapali_parcalar : acik_parcalar).push_back({std::move(h.pts), {i}});
        }
    }
    Parca_zincirleri zincirler = _zincirle(acik_parcalar, BIRLESTIRME_TOLERANSI_MM);

    // Contours with next to no area, such as a line drawn forth and back, are left out: a square
    // of side 0.005 mm has 0.000025 mm² and goes. The absolute value is needed because the drawing
    // direction is still arbitrary. An empty contour has area 0, so _ic_nokta below never gets
    // one.
    std::vector<Kimlikli_parca> konturlar;
    for (auto* liste : {&kapali_parcalar, &zincirler.kapalilar})
        for (Kimlikli_parca& k : *liste)
            if (std::abs(alan_hesapla(k.pts)) > 0.0001) konturlar.push_back(std::move(k));
    if (konturlar.empty())
        throw DegerHatasi("Dosyada kapalı bir kontur bulunamadı (parça hattı açık olabilir).");

    const std::size_t n = konturlar.size();
    std::vector<double> alanlar(n);
    std::vector<Nokta> ic_noktalar(n);
    for (std::size_t i = 0; i < n; ++i) {
        alanlar[i] = std::abs(alan_hesapla(konturlar[i].pts));
        ic_noktalar[i] = _ic_nokta(konturlar[i].pts);
    }
    // For each contour, those that enclose it, judged by one inner point. The strict comparison of
    // areas keeps two contours from enclosing each other; an outline repeated with the same points
    // therefore counts as two contours side by side.
    std::vector<std::vector<std::size_t>> kapsayanlar(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (j != i && alanlar[j] > alanlar[i] && nokta_icinde_mi(ic_noktalar[i], konturlar[j].pts))
                kapsayanlar[i].push_back(j);
    // Of nested contours the innermost has the smallest area, so the smallest one that encloses i
    // is its direct parent.
    auto en_yakin_kapsayan = [&](std::size_t i) -> std::optional<std::size_t> {
        std::optional<std::size_t> en;
        for (std::size_t j : kapsayanlar[i])
            if (!en || alanlar[j] < alanlar[*en]) en = j;
        return en;
    };
    // An even number of enclosing contours makes an outer contour, an odd number a hole. A plate
    // with a hole and a disc lying in that hole has the counts 0, 1 and 2: the hole goes to the
    // plate and the disc becomes a part of its own.
    std::vector<std::size_t> dis_konturlar;
    std::vector<std::vector<std::size_t>> delikleri(n);
    std::vector<char> dis_mi(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (kapsayanlar[i].size() % 2 == 0) {
            dis_konturlar.push_back(i);
            dis_mi[i] = 1;
        }
    // A second loop, because dis_mi must be complete first: a hole may come before its owner in
    // the list.
    for (std::size_t i = 0; i < n; ++i) {
        if (kapsayanlar[i].size() % 2 == 0) continue;
        if (auto sahip = en_yakin_kapsayan(i); sahip && dis_mi[*sahip]) delikleri[*sahip].push_back(i);
    }

    std::string taban = taban_ad(dosya_yolu);
    const std::string dosya_adi = taban;
    // Only the last extension goes: "plaka.v2.dxf" becomes "plaka.v2". dosya_adi keeps the full
    // name for the warnings.
    if (auto nokta = taban.rfind('.'); nokta != std::string::npos) taban.erase(nokta);
    // Parts are numbered from the largest outline down. The stable sort leaves equal areas in
    // their former order, so the numbers are the same at each reading.
    std::stable_sort(dis_konturlar.begin(), dis_konturlar.end(),
                     [&](std::size_t a, std::size_t b) { return alanlar[a] > alanlar[b]; });

    std::vector<Kimlikli_parca> atanmamis = std::move(zincirler.aciklar);
    Okuma_sonucu sonuc;
    bool acik_var = false;
    int sira = 0;
    for (std::size_t k : dis_konturlar) {
        ++sira;
        const Nokta_listesi& dis = konturlar[k].pts;
        std::set<std::size_t> idler = konturlar[k].idler;
        std::vector<const Nokta_listesi*> delik_listesi;
        for (std::size_t h : delikleri[k]) {
            delik_listesi.push_back(&konturlar[h].pts);
            idler.insert(konturlar[h].idler.begin(), konturlar[h].idler.end());
        }
        std::vector<Nokta_listesi> parcanin_aciklari;
        std::vector<Kimlikli_parca> kalan;
        // Each open line goes to the first part that takes it and leaves the list, so it is never
        // cut twice. A line on a disc inside a plate's hole is refused by the plate, because its
        // start lies in the hole, and is taken later by the disc.
        for (Kimlikli_parca& z : atanmamis) {
            const Nokta bas = z.pts.front();
            bool al = nokta_icinde_mi(bas, dis);
            if (al)
                for (const Nokta_listesi* d : delik_listesi)
                    if (nokta_icinde_mi(bas, *d)) {
                        al = false;
                        break;
                    }
            if (al) {
                idler.insert(z.idler.begin(), z.idler.end());
                parcanin_aciklari.push_back(std::move(z.pts));
            } else {
                kalan.push_back(std::move(z));
            }
        }
        atanmamis = std::move(kalan);

        // The origin is the lower left corner of the outer contour's box. Holes and open lines are
        // moved by the same amount, so an open line that runs past the outline may get negative
        // coordinates.
        double ox = dis.front().x, oy = dis.front().y;
        for (const Nokta& p : dis) {
            ox = std::min(ox, p.x);
            oy = std::min(oy, p.y);
        }
        auto kaydir = [ox, oy](const Nokta_listesi& liste) {
            Nokta_listesi v;
            v.reserve(liste.size());
            for (const Nokta& p : liste) v.push_back({p.x - ox, p.y - oy});
            return v;
        };
        Nokta_listesi dis_k = kaydir(dis);
        // Parts leave here with the outer contour counter-clockwise and, below, the holes
        // clockwise. Open lines keep the direction they have.
        if (alan_hesapla(dis_k) < 0) std::reverse(dis_k.begin(), dis_k.end());
        std::vector<Nokta_listesi> delik_k;
        for (const Nokta_listesi* d : delik_listesi) {
            Nokta_listesi h = kaydir(*d);
            if (alan_hesapla(h) > 0) std::reverse(h.begin(), h.end());
            delik_k.push_back(std::move(h));
        }
        std::vector<Nokta_listesi> aciklar_k;
        for (const Nokta_listesi& a : parcanin_aciklari) aciklar_k.push_back(kaydir(a));
        // Must be asked before the constructor call below, which moves aciklar_k away.
        if (!aciklar_k.empty()) acik_var = true;
        std::vector<VarlikRef> varlik_listesi;
        // The set gives each entity once and in rising order, even when it supplied several pieces
        // of the part.
        for (std::size_t id : idler) varlik_listesi.push_back(varliklar[id]);
        const std::string ad = dis_konturlar.size() == 1 ? taban : taban + "-" + std::to_string(sira);
        const Yeni_parca_olcusu yeni;
        // The contours must be final here, as the constructor derives the measures from them. The
        // offset is divided back into drawing units to match the source entities: 50.8 mm in an
        // inch drawing becomes 2.
        Parca p(ad, dosya_yolu, std::move(dis_k), std::move(delik_k), std::move(aciklar_k),
                std::move(varlik_listesi), {ox / birim_carpani, oy / birim_carpani});
        p.birim_carpani = birim_carpani;
        p._doc = doc;
        sonuc.parcalar.push_back(std::move(p));
    }
    // What remains starts outside every part or inside a hole. The number counts joined chains,
    // not entities.
    if (!atanmamis.empty())
        sonuc.uyarilar.push_back(t_doldur("{0}: {1} adet kapanmayan çizgi hiçbir parçanın içinde değil — yok sayıldı.",
                                          {dosya_adi, std::to_string(atanmamis.size())}));
    if (acik_var)
        sonuc.uyarilar.push_back(t_doldur("{0}: parça içinde kapanmayan çizgiler var (işaretleme/yazı olabilir) — "
                                          "kesim uzunluğuna eklendi.",
                                          {dosya_adi}));
    return sonuc;
}

}  // namespace velmorak
