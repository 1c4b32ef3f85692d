// Pairs of the pair module, the opening of virtual types back into part
// copies, and roll material.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/dil.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "engine/nest_motor.h"
#include "engine/nest_motor_ortak.h"
#include "engine/ortak_kenar_blok.h"
#include "engine/tasan_delik.h"

namespace velmorak {

using namespace motor_detay;

// ------------------------------------------------------------ pairs

namespace {

// The matcher keeps the twins' outlines the gap apart. A hole that runs out
// past the outline is cut there too and can reach into that gap: such a
// pair keeps the gap only when the room each member takes (its outline with
// those holes) keeps it, by the matcher's own measure (the first grown by
// the gap less 0.02 mm, an overlap under 0.5 mm² allowed).
bool cift_araligi_tutar(const Is& is_, const SanalTur& b, double g) {
    constexpr double BIRIM = 1000.0;  // units per mm
    if (b.uyeler.size() != 2) return true;
    auto tam = [&](const Nokta_listesi& n, const SanalTur::Uye& u) {
        TamYol q;
        for (const Nokta& p : donustur(n, u.aci, u.ox, u.oy))
            q.emplace_back(static_cast<Tam>(std::llround(p.x * BIRIM)), static_cast<Tam>(std::llround(p.y * BIRIM)));
        return q;
    };
    TamYollar yer;
    bool tasan = false;
    for (const SanalTur::Uye& u : b.uyeler) {
        const Parca& p = *is_.parcalar.at(static_cast<std::size_t>(u.tur));
        TamYollar delikler;
        for (const Nokta_listesi& h : p.delikler) delikler.push_back(tam(h, u));
        const std::size_t n = delikler.size();
        yer.push_back(tasan_delikleri_kat(tam(p.dis, u), delikler,
                                          static_cast<Tam>(std::llround(SADELESTIRME_MM * BIRIM))));
        tasan = tasan || delikler.size() != n;
    }
    if (!tasan) return true;
    try {
        TamYollar genis;
        ClipperLib::ClipperOffset co(2.0, 0.005 * BIRIM);
        co.AddPath(yer[0], ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        co.Execute(genis, std::max(0.0, g - 0.02) * BIRIM);
        if (genis.empty()) return true;
        ClipperLib::Clipper c;
        c.AddPaths(genis, ClipperLib::ptClip, true);
        c.AddPath(yer[1], ClipperLib::ptSubject, true);
        TamYollar kesisim;
        if (!c.Execute(ClipperLib::ctIntersection, kesisim, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            return false;
        double alan = 0.0;
        for (const TamYol& k : kesisim) alan += std::fabs(ClipperLib::Area(k));
        return alan < 0.5 * BIRIM * BIRIM;
    } catch (const ClipperLib::clipperException&) {
        return false;
    }
}

}  // namespace

std::vector<double> Motor::blok_acilari(const std::vector<std::pair<int, double>>& uyeler) const {
    std::vector<double> sonuc;
    for (double A : {0.0, 90.0, 180.0, 270.0}) {
        bool uygun = true;
        for (const auto& [t, m] : uyeler) {
            const std::vector<double> izinli = is_.acilar(t);
            const double a = floormod(m + A, 360.0);
            if (std::none_of(izinli.begin(), izinli.end(), [&](double b) { return _ayni_aci(a, b); })) {
                uygun = false;
                break;
            }
        }
        if (uygun) sonuc.push_back(A);
    }
    if (sonuc.empty()) sonuc.push_back(0.0);
    return sonuc;
}

Kalanlar Motor::_cift_hazirla(const Kalanlar& kalanlar) {
    Kalanlar sayilar = kalanlar;
    // Without the common-edge matcher no pair can form.
    if (!kancalar.eslesme || !kancalar.genel_blok) return sayilar;
    const int n = static_cast<int>(is_.parcalar.size());
    for (int t = 0; t < n; ++t) {
        // Two copies of one type: twice its share apart.
        const double g = 2 * tur_payi(t);
        const auto it = sayilar.find(t);
        const int q = it == sayilar.end() ? 0 : it->second;
        if (q < 2) continue;
        const double tek = _tek_doluluk(t);
        if (tek >= 0.82) continue;
        const Parca& p = *is_.parcalar[static_cast<std::size_t>(t)];
        const double lmin = std::max(10.0, 0.25 * std::max(p.genislik, p.yukseklik));
        const std::optional<Eslesme> e = kancalar.eslesme(*this, t, t, g, lmin, false);
        if (!e || e->puan[0] < std::max(0.8, tek + 0.12)) continue;
        const std::vector<double> acilar_ = blok_acilari({{t, e->aci_a}, {t, e->aci_b}});
        std::shared_ptr<SanalTur> blok = kancalar.genel_blok(*this, t, t, *e, acilar_);
        if (!blok || !cift_araligi_tutar(is_, *blok, g)) continue;
        blok->cift = true;
        blok->ad = "çift";
        const int P = static_cast<int>(turler->size());
        turler->append(std::move(blok));
        sayilar[P] = q / 2;
        sayilar[t] = q - 2 * (q / 2);
    }
    Kalanlar sonuc;
    for (const auto& [t, s] : sayilar)
        if (s > 0) sonuc[t] = s;
    return sonuc;
}

DizSonucu Motor::_bloklari_ac(std::vector<Levha> levhalar, const std::vector<int>& yerlesmeyen) const {
    const int n = static_cast<int>(is_.parcalar.size());
    for (Levha& l : levhalar) {
        if (std::none_of(l.parcalar.begin(), l.parcalar.end(), [&](const Yerlesim& y) { return y.tur >= n; }))
            continue;
        std::vector<Yerlesim> yeni;
        std::map<int, int> esle;
        for (std::size_t i = 0; i < l.parcalar.size(); ++i)
            if (l.parcalar[i].tur < n) {
                esle[static_cast<int>(i)] = static_cast<int>(yeni.size());
                yeni.push_back(l.parcalar[i]);
            }
        std::vector<Json> gruplar;
        for (const Yerlesim& y : l.parcalar) {
            if (y.tur < n) continue;
            const SanalTur& b = *_tur(y.tur).blok;
            const double a = y.aci * std::numbers::pi / 180.0;
            const double c = std::cos(a), s = std::sin(a);
            Json indeksler = Json::array();
            for (const SanalTur::Uye& u : b.uyeler) {
                indeksler.push_back(static_cast<int>(yeni.size()));
                yeni.push_back(Yerlesim{u.tur, sifir_normalle(yuvarla_ondalik(floormod(y.aci + u.aci, 360.0), 6)), false,
                                        y.x + u.ox * c - u.oy * s, y.y + u.ox * s + u.oy * c});
            }
            // Shared lines and cells are carried onto the sheet with the block.
            if (std::optional<Json> g = ortak_grubu_ac(b, y, indeksler)) gruplar.push_back(std::move(*g));
        }
        l.indeksleri_esle(esle);
        l.parcalar = std::move(yeni);
        for (Json& g : gruplar) l.ortak_gruplar.push_back(std::move(g));
    }
    return {std::move(levhalar), _kopyalara_ac(yerlesmeyen)};
}

std::vector<int> Motor::_kopyalara_ac(const std::vector<int>& liste) const {
    const int n = static_cast<int>(is_.parcalar.size());
    std::vector<int> r;
    r.reserve(liste.size());
    for (int t : liste) {
        const std::size_t b = static_cast<std::size_t>(t) - static_cast<std::size_t>(n);
        if (t < n || !turler || b >= turler->bloklar.size()) {
            r.push_back(t);
            continue;
        }
        for (const SanalTur::Uye& u : turler->bloklar[b]->uyeler) r.push_back(u.tur);
    }
    return r;
}

// ------------------------------------------------------------ roll mode

bool Motor::_rulo_modu() const {
    const Json* mod = oku(secenek, "plaka_modu");
    if (!mod) mod = oku(secenek, "mod");
    if (!mod || !mod->is_string() || mod->get<std::string>() != "Gelişmiş") return false;
    const auto g = metin(secenek, "gelismis_mod");
    if (g != "Rulo" && g != "Sarma") return false;
    return sayi(secenek, "rulo_genislik", 0.0) > 0;
}

RuloDurumu Motor::_rulo_hazirla() {
    // Every value is read before anything changes, so a bad value leaves
    // the stock list as it was.
    double W = sayi(secenek, "rulo_genislik", 0.0);
    if (W == 0.0) W = 1500.0;
    double L = sayi(secenek, "rulo_boy", 0.0);
    if (L == 0.0) L = 3000.0;
    const double m = sayi(secenek, "rulo_marj", 0.0);
    if (!std::isfinite(W) || !std::isfinite(L) || !std::isfinite(m) || L <= 0)
        throw DegerHatasi("Geçersiz rulo ölçüleri");
    // The coil plate is named as the program names it in any language; one
    // the job has from an earlier run is found again under either name, and
    // one an earlier build named in English takes that name.
    int no = -1;
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i)
        if (rulo_plakasi_mi(is_.stoklar[i], W, L)) {
            no = static_cast<int>(i);
            is_.stoklar[i].ad = rulo_plakasi_adi(W);
            break;
        }
    if (no < 0) {
        is_.stoklar.push_back(rulo_plakasi(W, L, m));
        no = static_cast<int>(is_.stoklar.size()) - 1;
    }
    RuloDurumu d;
    d.no = no;
    for (const Stok& s : is_.stoklar) d.aktif.push_back(s.aktif);
    d.yon = _zorla_yon;
    for (std::size_t i = 0; i < is_.stoklar.size(); ++i) is_.stoklar[i].aktif = static_cast<int>(i) == no;
    is_.stoklar[static_cast<std::size_t>(no)].marj = m;
    _zorla_yon = "Sol";
    return d;
}

void Motor::_rulo_kes(std::vector<Levha>& levhalar, const RuloDurumu& durum) {
    const double m = sayi(secenek, "rulo_marj", 0.0);
    const double g = ayar_sayisi(is_.ayarlar, "parca_araligi");
    const bool kontur = metin(secenek, "rulo_kesim") == "Kontur kes";
    for (Levha& l : levhalar)
        if (l.stok_no == durum.no) rulodan_kes(l, m, g, kontur);
}

void Motor::rulodan_kes(Levha& l, double m, double g, bool kontur) const {
    if (l.parcalar.empty()) return;
    double x1 = -std::numeric_limits<double>::infinity();
    for (const Yerlesim& y : l.parcalar) x1 = std::max(x1, _gercek_kutu(y)[2]);
    const double tavan = std::ceil(x1 + std::max(m, g / 2.0));
    const double kes = tavan < l.genislik ? tavan : l.genislik;
    const double W = l.yukseklik;
    if (kontur)
        l.artik_cizgiler = {{0.0, 0.0, kes, 0.0}, {kes, 0.0, kes, W}, {kes, W, 0.0, W}};
    else
        l.artik_cizgiler = {{kes, 0.0, kes, W}};
    l.genislik = kes;
    l.rulo = true;
}

void Motor::rulodan_kes(Levha& l, bool kontur) const {
    rulodan_kes(l, _stok_marji(l.stok_no), ayar_sayisi(is_.ayarlar, "parca_araligi"), kontur);
}

bool Motor::ruloya_dizilir(const Levha& levha, bool yeni_plaka) const {
    if (levha.stok_no < 0 || static_cast<std::size_t>(levha.stok_no) >= is_.stoklar.size()) return levha.rulo;
    const Stok& st = is_.stoklar[static_cast<std::size_t>(levha.stok_no)];
    return yeni_plaka ? rulo_plakasi_mi(st, st.yukseklik, st.genislik) : levha.rulo;
}

Motor::YenidenDizim Motor::ruloda_yeniden_diz(const Levha& levha, double sure_sn, bool yeni_plaka) {
    if (!ruloya_dizilir(levha, yeni_plaka)) return levhayi_yeniden_diz(levha, sure_sn, yeni_plaka);
    // The roll's length: its coil plate's, never shorter than the sheet
    // stands (a plate gone: the sheet's own).
    double boy = levha.genislik;
    if (levha.stok_no >= 0 && static_cast<std::size_t>(levha.stok_no) < is_.stoklar.size())
        boy = std::max(boy, is_.stoklar[static_cast<std::size_t>(levha.stok_no)].genislik);
    // A sheet cut off the roll keeps its form of cut; one brought onto the
    // roll takes the form the roll run would give it.
    const bool kontur =
        levha.rulo ? levha.rulo_kontur_kesimi() : metin(secenek, "rulo_kesim") == "Kontur kes";
    Levha rulo = levha.kopya();
    rulo.genislik = boy;
    rulo.artik_cizgiler.clear();
    rulo.rulo = false;
    // Copies gather at the roll's start, as the roll run lays them.
    struct YonGeri {
        std::optional<std::string>& alan;
        std::optional<std::string> eski;
        ~YonGeri() { alan = std::move(eski); }
    } geri{_zorla_yon, _zorla_yon};
    _zorla_yon = "Sol";
    YenidenDizim r = levhayi_yeniden_diz(rulo, sure_sn, yeni_plaka);
    // A sheet already cut off the roll that stays as it stood stays cut as
    // it was; one brought onto the roll is cut however it was laid.
    if (r.yerinde && levha.rulo) {
        Levha kalan = levha.kopya();
        kalan.dizildi();
        return {std::move(kalan), {}, true};
    }
    rulodan_kes(r.levha, kontur);
    return r;
}

void Motor::_rulo_bitir(const RuloDurumu& durum) {
    const std::size_t n = std::min(is_.stoklar.size(), durum.aktif.size());
    for (std::size_t i = 0; i < n; ++i) is_.stoklar[i].aktif = durum.aktif[i];
    // The coil plate keeps the roll margin the run laid its sheets at.
    _zorla_yon = durum.yon;
}

}  // namespace velmorak
