#include "parts/cizim_oku.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <numeric>
#include <span>
#include <unistd.h>

#include "core/dil.h"
#include "core/errors.h"
#include "core/paralel_dongu.h"
#include "core/text.h"
#include "parts/hizli_egri.h"

namespace velmorak {

namespace {

bool biter(const std::string& s, std::string_view son) {
    return s.size() >= son.size() && s.compare(s.size() - son.size(), son.size(), son) == 0;
}

std::mutex paket_kilidi;
Paket_okuyucu& paket_okuyucu() {
    static Paket_okuyucu okuyucu;
    return okuyucu;
}

// A package path is decided by the file's own extension: a folder named
// "x.lxds" holds ordinary drawings. The part number follows the last "#".
struct PaketYolu {
    std::string yol;
    std::optional<std::string> no;
};
std::optional<PaketYolu> paket_yolu(const std::string& yol) {
    const std::string kucuk = ascii_kucuk(yol);
    if (biter(kucuk, ".lxds")) return PaketYolu{yol, std::nullopt};
    const auto kare = yol.rfind('#');
    // Only a whole number (or nothing) after it names a part type:
    // "a.lxds#2.dxf", "x.lxds#3/p.dxf" and "a.lxds#iki" are plain paths.
    if (kare != std::string::npos && biter(kucuk.substr(0, kare), ".lxds") &&
        yol.find_first_not_of("0123456789", kare + 1) == std::string::npos)
        return PaketYolu{yol.substr(0, kare), yol.substr(kare + 1)};
    return std::nullopt;
}

long paket_no(const std::string& metin) {
    std::size_t i = 0, j = metin.size();
    auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (i < j && bosluk(metin[i])) ++i;
    while (j > i && bosluk(metin[j - 1])) --j;
    std::size_t k = i;
    if (k < j && (metin[k] == '+' || metin[k] == '-')) ++k;
    const bool rakamlar = k < j && std::all_of(metin.begin() + static_cast<long>(k),
                                               metin.begin() + static_cast<long>(j),
                                               [](char c) { return c >= '0' && c <= '9'; });
    if (!rakamlar || j - k > 9) throw DegerHatasi("Paket parça numarası geçersiz: '" + metin + "'");
    return std::stol(metin.substr(i, j - i));
}

// An entity that holds nothing to draw (a polyline or curve without points,
// a circle of radius 0): dropping it loses no geometry.
bool bos_varlik(const dxf::Varlik& e) {
    const std::string& t = e.tur;
    if (t == "LWPOLYLINE") return e.lw_koseler.empty();
    if (t == "POLYLINE")
        return std::none_of(e.koseler.begin(), e.koseler.end(), [](const dxf::Kose& k) { return !(k.bayraklar & 16); });
    if (t == "SPLINE") return e.spline.kontrol.empty() && e.spline.uydurma.empty();
    if (t == "CIRCLE" || t == "ARC") return e.yaricap == 0.0;
    if (t == "ELLIPSE") return e.p2.x == 0.0 && e.p2.y == 0.0 && e.p2.z == 0.0;
    return false;
}

// Where an unreadable entity stands, in mm, when its values give a world
// point plainly: its first point, or an insertion point in the +Z plane.
std::optional<Nokta> varlik_konumu(const dxf::Varlik& e, double birim) {
    if (e.ek_donusum) return std::nullopt;
    const bool duz = std::abs(e.ekstruzyon.x) < 1e-9 && std::abs(e.ekstruzyon.y) < 1e-9 && e.ekstruzyon.z > 0;
    std::optional<dxf::Vec3> p;
    if (e.tur == "SPLINE") {
        if (!e.spline.kontrol.empty()) p = e.spline.kontrol.front();
        else if (!e.spline.uydurma.empty()) p = e.spline.uydurma.front();
    } else if (e.tur == "LINE" || e.tur == "ELLIPSE") {
        p = e.p1;
    } else if (e.tur == "LWPOLYLINE") {
        if (duz && !e.lw_koseler.empty()) p = dxf::Vec3{e.lw_koseler.front().x, e.lw_koseler.front().y, 0};
    } else if (e.tur == "POLYLINE") {
        if ((duz || e.uc_boyutlu()) && !e.koseler.empty()) p = e.koseler.front().p;
    } else if (duz) {
        p = e.p1;
    }
    if (!p || !(std::abs(p->x) <= 1e12 && std::abs(p->y) <= 1e12)) return std::nullopt;
    return Nokta{p->x * birim, p->y * birim};
}

// Values that no drawing means, though each is a number: a plane with no
// direction, an ellipse without a minor axis, a circle without its radius.
// Drawn as they stand, the part changes (a hole moves off the plate or
// vanishes); the check names the entity instead.
std::optional<std::string> anlamsiz_deger(const dxf::Varlik& e) {
    const bool duzlemsel = e.tur == "ARC" || e.tur == "CIRCLE" || e.tur == "ELLIPSE" || e.tur == "LWPOLYLINE" ||
                           e.tur == "SOLID" || e.tur == "TRACE" || (e.tur == "POLYLINE" && !e.uc_boyutlu());
    const dxf::Vec3& n = e.ekstruzyon;
    if (duzlemsel && e.ekstruzyon_var && n.x == 0.0 && n.y == 0.0 && n.z == 0.0)
        return t("ekstrüzyon yönü sıfır (210/220/230)");
    // The file's record broke its kind's group table: a line went missing
    // or the next entity's values moved in.
    if (e.grup_ihlali) return grup_ihlali_metni(*e.grup_ihlali, e.tur);
    if (iki_katmanli(e)) return t("iki öğenin değerleri bir kayıtta (grup 8 iki kez)");
    // A ratio above 1 is written by some programs and draws a true ellipse
    // (its minor axis the longer one); 0 or less draws none.
    if (e.tur == "ELLIPSE" && !(e.oran > 0.0)) return t("elipsin eksen oranı sıfır ya da eksi");
    return std::nullopt;
}

void nokta_siniri(std::size_t& toplam, std::size_t ek) {
    toplam += ek;
    if (toplam > AZAMI_CIZIM_NOKTASI)
        throw DegerHatasi("Çizim çok fazla nokta üretiyor (en çok " + std::to_string(AZAMI_CIZIM_NOKTASI) +
                          "); dosya okunamadı.");
}

}  // namespace

void paket_okuyucu_ata(Paket_okuyucu okuyucu) {
    std::lock_guard kilit(paket_kilidi);
    paket_okuyucu() = std::move(okuyucu);
}

namespace {

// The unit a drawing is read in: the one chosen, else its own.
double okuma_birimi(const dxf::Belge& doc, const std::optional<std::string>& birim_modu) {
    if (birim_modu && *birim_modu == "Metrik") return 1.0;
    if (birim_modu && *birim_modu == "İmparatorluk") return 25.4;
    return _birim_carpani(doc);
}

// One entity's piece, made from its points: checked (its size counted
// first, then its coordinates), and one with points left becomes an item.
struct Parca_sonucu {
    std::size_t ham_boyu = 0;
    std::exception_ptr hata;  // its coordinates
    OgeRef oge;
};

void parca_yap(Nokta_listesi& ham, const VarlikRef& e, const std::string& katman, Parca_sonucu& r) {
    r.ham_boyu = ham.size();
    try {
        koordinat_denetle(ham, *e);
    } catch (...) {
        r.hata = std::current_exception();
        return;
    }
    // A step longer than 1e-7 on either axis is longer in all: the
    // square root only for the short ones (a curve of 10,000 chords
    // per circle was a tenth of the read). Kept in place.
    std::size_t n = 0;
    for (const Nokta& p : ham) {
        if (n > 0) {
            const double dx = p.x - ham[n - 1].x, dy = p.y - ham[n - 1].y;
            if (!(std::abs(dx) > 1e-07 || std::abs(dy) > 1e-07 || std::hypot(dx, dy) > 1e-07)) continue;
        }
        ham[n++] = p;
    }
    ham.resize(n);
    if (ham.empty()) return;
    // A lone point stays as a zero-length line the check can report.
    if (ham.size() == 1) ham.push_back(ham.front());
    const double uc = std::hypot(ham.front().x - ham.back().x, ham.front().y - ham.back().y);
    const bool kapali = ham.size() > 2 && uc <= TEMEL_TOLERANS + UZAKLIK_PAYI;
    if (kapali && uc <= 1e-07) ham.pop_back();
    r.oge = oge_yap(std::move(ham), kapali, e, katman);
}

// The reading of one document's model space into items. Entities are
// taken in their order and their points made in batches, side by side:
// the quick curves (lines, circles, arcs and light polylines, whose point
// count has a bound of its own) by the batch's threads, while the batch's
// points stay within what the drawing may still hold; every other entity,
// and any left past that, in order when its turn comes. What each entity
// adds, refuses or throws is taken in the entities' order, so the drawing
// read, and the first error, are the same as one entity after another.
class Belge_okumasi {
public:
    Belge_okumasi(const BelgeRef& doc, double birim)
        : doc_(doc), birim_(birim), hizli_tol_(EGRI_HASSASIYETI / std::max(birim, 1e-9)) {
        // About one item an entity: the list grows without moving itself
        // over and over.
        ogeler_.reserve(doc->model.size());
    }

    // The kinds that are not read, counted; the texts kept for lettering.
    void yok_sayilanlari_say() {
        for (const dxf::Varlik& e : doc_->model) {
            if (!yoksayilan_tur_mu(e.tur)) continue;
            say(yok_sayilan_, e.tur);
            if (e.tur == "TEXT" || e.tur == "MTEXT") metinler_.emplace_back(doc_, &e);
        }
    }

    void varliklari_oku() {
        const Acilmayan_alici acilmayan = [&](const VarlikRef& e, const std::string& neden) {
            bosalt();
            sonluluk_denetle(*e);
            okunamadi(*e, neden);
        };
        const auto al = [&](const VarlikRef& e) { return oge_al(e); };
        try {
            try {
                _duz_varliklar(doc_, model_varliklari(doc_), al, 0, acilmayan);
            } catch (...) {
                // An entity refused as it is taken, or the walk itself: what
                // the entities before it do comes first.
                bosalt();
                throw;
            }
            bosalt();
        } catch (const DegerHatasi& h) {
            // A file cut off mid-value leaves its last entity with a number
            // that cannot be read: the refusal says first that the file is
            // incomplete.
            if (!doc_->kesik) throw;
            throw DegerHatasi(t("Dosya eksik: çizim bir bölümün ortasında bitiyor (dosya kesik).") + " " + h.what());
        }
    }

    Cizim cizim(const std::string& yol) {
        Cizim c(yol, doc_, std::move(ogeler_), std::move(yok_sayilan_), birim_, std::move(metinler_));
        c.okunamayanlar = std::move(okunamayanlar_);
        // An entity whose start marker went missing is read into no entity of
        // its own: it is lost or changed, whatever its neighbours are.
        if (!hasarli_oge_ && doc_->kayip_satir != 0)
            hasarli_oge_ = Okunamayan{
                doc_->kayip_tur,
                doc_->kayip_tur.empty()
                    ? t_doldur("türü okunamayan bir öğe, satır {0}", {std::to_string(doc_->kayip_satir)})
                    : t_doldur("{0}, satır {1}", {doc_->kayip_tur, std::to_string(doc_->kayip_satir)}),
                {},
                std::nullopt};
        c.hasarli_oge = std::move(hasarli_oge_);
        return c;
    }

private:
    struct Bekleyen {
        VarlikRef e;
        std::string katman;
        std::optional<std::string> okunamaz;
        bool yapildi = false, hizli_yok = false;
        std::exception_ptr hata;
        std::vector<Parca_sonucu> parcalar;
    };
    static constexpr std::size_t YIGIN = 4096;

    void okunamadi(const dxf::Varlik& e, const std::string& neden) {
        okunamayanlar_.push_back({e.tur, varlik_adi(e), neden, varlik_konumu(e, birim_)});
    }

    void parcayi_ekle(Parca_sonucu& r) {
        nokta_siniri(nokta_sayisi_, r.ham_boyu);
        if (r.hata) std::rethrow_exception(r.hata);
        if (r.oge) ogeler_.push_back(std::move(r.oge));
    }

    // A quick curve's pieces in drawing units; none for another kind.
    std::optional<std::vector<Nokta_listesi>> hizli_parcalar(const dxf::Varlik& e) const {
        std::optional<std::vector<EgriParcasi>> hizli;
        try {
            hizli = noktalar(e, hizli_tol_);
        } catch (const DegerHatasi& h) {
            throw DegerHatasi(std::string(h.what()) + " (" + varlik_adi(e) + ")");
        }
        if (!hizli) return std::nullopt;
        std::vector<Nokta_listesi> r;
        r.reserve(hizli->size());
        for (EgriParcasi& p : *hizli) {
            for (Nokta& n : p.pts) n = {n.x * birim_, n.y * birim_};
            r.push_back(std::move(p.pts));
        }
        return r;
    }

    // An entity's pieces flattened through its path, on the calling thread;
    // none where its values make no shape (said) or it is no cut geometry
    // (counted).
    std::optional<std::vector<Nokta_listesi>> yol_parcalari(const VarlikRef& e) {
        std::vector<Nokta_listesi> parcalar;
        dxf::Yol yol_;
        try {
            yol_ = dxf::yol_yap(*e);
        } catch (const dxf::YolHatasi& h) {
            // A kind that is drawn but whose values make no shape (a
            // spline of degree 0 or 99, a broken knot vector) leaves
            // the drawing without a piece of it: the check says so as
            // an error. Kinds that are no cut geometry stay counted.
            if (h.neden() == dxf::YolHatasi::Neden::deger && !bos_varlik(*e)) {
                std::string neden = h.what();
                if (!neden.empty() && neden.back() == '.') neden.pop_back();
                okunamadi(*e, t(neden));
            } else {
                say(yok_sayilan_, e->tur);
            }
            return std::nullopt;
        }
        std::vector<dxf::Yol> alt;
        if (yol_.alt_yollu())
            alt = yol_.alt_yollar();
        else
            alt.push_back(std::move(yol_));
        for (const dxf::Yol& a : alt) {
            try {
                Nokta_listesi pts;
                for (const dxf::Vec3& v : dxf::duzlestir(a, EGRI_HASSASIYETI))
                    pts.push_back({v.x * birim_, v.y * birim_});
                parcalar.push_back(std::move(pts));
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception&) {
                // A piece that cannot be flattened is dropped uncounted.
            }
        }
        return parcalar;
    }

    // The slow road, and the whole of an entity the batch left.
    void sirayla(Bekleyen& b, bool hizli_denendi) {
        const VarlikRef& e = b.e;
        std::optional<std::vector<Nokta_listesi>> parcalar;
        if (!hizli_denendi) parcalar = hizli_parcalar(*e);
        if (!parcalar) parcalar = yol_parcalari(e);
        if (!parcalar) return;
        for (Nokta_listesi& ham : *parcalar) {
            Parca_sonucu r;
            nokta_siniri(nokta_sayisi_, ham.size());
            parca_yap(ham, e, b.katman, r);
            if (r.hata) std::rethrow_exception(r.hata);
            if (r.oge) ogeler_.push_back(std::move(r.oge));
        }
    }

    // On a worker: whether the entity's values mean anything, and its
    // pieces where it is a quick curve and the batch's points leave room.
    void yiginda_yap(Bekleyen& b, std::size_t kalan, std::atomic<std::size_t>& uretilen) const {
        // Whether its values mean anything is the entity's own matter,
        // judged here for the batch side by side (a scan of all its
        // groups each).
        try {
            b.okunamaz = anlamsiz_deger(*b.e);
        } catch (...) {
            b.yapildi = true;
            b.hata = std::current_exception();
            return;
        }
        if (b.okunamaz || uretilen.load(std::memory_order_relaxed) > kalan) return;
        try {
            std::optional<std::vector<Nokta_listesi>> hizli = hizli_parcalar(*b.e);
            if (!hizli) {
                b.hizli_yok = true;
                return;
            }
            b.yapildi = true;
            uretilen.fetch_add(std::accumulate(hizli->begin(), hizli->end(), std::size_t{0},
                                               [](std::size_t t, const Nokta_listesi& p) { return t + p.size(); }),
                               std::memory_order_relaxed);
            b.parcalar.resize(hizli->size());
            for (std::size_t k = 0; k < hizli->size(); ++k) {
                parca_yap((*hizli)[k], b.e, b.katman, b.parcalar[k]);
                if (b.parcalar[k].hata) {
                    b.parcalar.resize(k + 1);
                    break;
                }
            }
        } catch (...) {
            b.yapildi = true;
            b.hata = std::current_exception();
            b.parcalar.clear();
        }
    }

    // The batch made side by side, then taken in the entities' order.
    void bosalt() {
        if (bekleyen_.empty()) return;
        const std::size_t kalan = AZAMI_CIZIM_NOKTASI - std::min(nokta_sayisi_, AZAMI_CIZIM_NOKTASI);
        std::atomic<std::size_t> uretilen{0};
        // An entity counts as a thousand units of work (a curve's points):
        // a drawing of a few dozen entities is read by the calling thread.
        paralel_dongu::her_biri(bekleyen_.size(), [&](std::size_t i) { yiginda_yap(bekleyen_[i], kalan, uretilen); },
                                1000 * bekleyen_.size());
        std::vector<Bekleyen> liste = std::move(bekleyen_);
        bekleyen_.clear();
        bekleyen_.reserve(YIGIN);
        for (Bekleyen& b : liste) {
            if (b.okunamaz) {
                okunamadi(*b.e, *b.okunamaz);
            } else if (!b.yapildi) {
                sirayla(b, b.hizli_yok);
            } else if (b.hata) {
                std::rethrow_exception(b.hata);
            } else {
                for (Parca_sonucu& r : b.parcalar) parcayi_ekle(r);
            }
        }
    }

    bool oge_al(const VarlikRef& e) {
        std::string katman = e->katman && !e->katman->empty() ? *e->katman : std::string("0");
        if (e->hasarli && !hasarli_oge_)
            hasarli_oge_ = Okunamayan{e->tur, varlik_adi(*e), {}, varlik_konumu(*e, birim_)};
        sonluluk_denetle(*e);
        Bekleyen& b = bekleyen_.emplace_back();
        b.e = e;
        b.katman = std::move(katman);
        if (bekleyen_.size() >= YIGIN) bosalt();
        return true;
    }

    BelgeRef doc_;
    const double birim_, hizli_tol_;
    Tur_sayimi yok_sayilan_;
    std::vector<VarlikRef> metinler_;
    Oge_listesi ogeler_;
    std::vector<Okunamayan> okunamayanlar_;
    std::size_t nokta_sayisi_ = 0;
    std::optional<Okunamayan> hasarli_oge_;
    std::vector<Bekleyen> bekleyen_;
};

}  // namespace

Cizim _belgeden_cizim(const std::string& yol, const BelgeRef& doc,
                      const std::optional<std::string>& birim_modu) {
    Belge_okumasi okuma(doc, okuma_birimi(*doc, birim_modu));
    okuma.yok_sayilanlari_say();
    okuma.varliklari_oku();
    return okuma.cizim(yol);
}

Cizim cizim_oku(const std::string& yol, const std::optional<std::string>& birim_modu) {
    if (auto paket = paket_yolu(yol)) {
        std::optional<long> no;
        if (paket->no && !paket->no->empty()) no = paket_no(*paket->no) - 1;
        Paket_okuyucu okuyucu;
        {
            std::lock_guard kilit(paket_kilidi);
            okuyucu = paket_okuyucu();
        }
        if (!okuyucu) throw Hata("Paket dosyaları (.lxds) bu sürümde okunamıyor: " + taban_ad(paket->yol));
        return okuyucu(paket->yol, no);
    }
    BelgeRef doc;
    if (uzanti_kucuk(yol) == ".dwg") {
        doc = _dwg_oku(yol);
    } else {
        try {
            doc = std::make_shared<const dxf::Belge>(dxf::oku(yol));
        } catch (const DosyaHatasi& h) {
            throw DosyaHatasi("Dosya açılamadı.", h.hata_no());
        } catch (const dxf::YapiHatasi&) {
            doc = std::make_shared<const dxf::Belge>(std::move(dxf::kurtararak_oku(yol).belge));
        }
    }
    return _belgeden_cizim(yol, doc, birim_modu);
}

// ---------------------------------------------------------------- DWG

bool dwg_mi(const std::string& yol) { return biter(ascii_kucuk(yol), ".dwg"); }

std::optional<std::string> oda_yolu() {
    namespace fs = std::filesystem;
    auto ortam = [](const char* ad, const char* varsayilan) {
        const char* d = std::getenv(ad);
        return std::string(d ? d : varsayilan);
    };
    std::vector<std::string> bulunan;
    for (const std::string& taban : {ortam("ProgramFiles", "C:\\Program Files"),
                                     ortam("ProgramFiles(x86)", "C:\\Program Files (x86)")}) {
        std::error_code hk;
        const fs::path oda = fs::path(taban) / "ODA";
        for (fs::directory_iterator it(oda, hk), son; !hk && it != son; it.increment(hk)) {
            const fs::path aday = it->path() / "ODAFileConverter.exe";
            std::error_code hk2;
            if (fs::exists(aday, hk2)) bulunan.push_back(aday.string());
        }
    }
    if (!bulunan.empty()) {
        std::sort(bulunan.begin(), bulunan.end());
        return bulunan.back();
    }
    const char* yol = std::getenv("PATH");
    if (!yol) return std::nullopt;
    std::string_view kalan(yol);
    while (true) {
        const auto ayrac = kalan.find(':');
        const std::string klasor(kalan.substr(0, ayrac));
        if (!klasor.empty()) {
            const fs::path aday = fs::path(klasor) / "ODAFileConverter";
            std::error_code hk;
            if (fs::is_regular_file(aday, hk) && ::access(aday.c_str(), X_OK) == 0) return aday.string();
        }
        if (ayrac == std::string_view::npos) break;
        kalan.remove_prefix(ayrac + 1);
    }
    return std::nullopt;
}

bool dwg_destegi_var() {
    if (!DWG_ACIK) return false;
    try {
        // There is no conversion support of our own that could find the
        // converter elsewhere; a found program is the only way in.
        return oda_yolu().has_value();
    } catch (...) {
        return false;
    }
}

BelgeRef _dwg_oku(const std::string& yol) {
    if (!DWG_ACIK) throw DwgHatasi(std::string(DWG_YOK_MESAJI));
    // Converting needs a support that starts the converter program with an
    // argument vector (never through a shell), a time-out and a private
    // temporary folder. This build has none, so a switched-on DWG path says
    // so instead of running anything.
    (void)yol;
    throw DwgHatasi("DWG desteği yüklenemedi: dönüştürücü desteği bu sürümde yok.");
}

}  // namespace velmorak
