// Strip-packing benchmark of the nesting engine on the ESICUP instances in
// jagua-rs JSON form: each instance is nested in roll mode (roll width =
// strip width, length open) with its allowed rotations, zero part gap and
// zero margins, and one JSON line per instance reports the used length,
// the density, the time, the copies placed, an independent overlap count
// and the ratio to the best-known density (best_known.csv beside the json
// folder). "seconds" is the wall time of the run from the engine's making
// to its result and "over_seconds" how far it ran past the limit (a run
// always ends with a complete layout, even when its first one takes longer
// than the limit; that layout is finished with the engine's exact
// placement). A one-pass greedy decoding of the first start order, on
// an engine of its own and cut at the same limit, is measured after the run
// for comparison.
//
//   esicup_nest [--seconds S] [--no-pairs] [--no-islands] [--workers N] [--scaling] [--nfp] [--nfp-pairs N] [--svg DIR] [--compact S] [--trials N] FILE...
//
// --svg DIR writes each instance's layout as DIR/NAME.svg (the strip and
// the true outlines of the copies) to look at.
//
// --nfp measures the placement core on the instance instead of nesting it:
// the milliseconds per shape of the convex pieces, and per pair (every type
// at 0 degrees against every type at each allowed angle) of the no-fit
// polygon, on one thread (--nfp-pairs N: the first N pairs only, and no
// more); then the
// processor milliseconds of one evaluation (the first start order decoded
// in the roll: the first time, and the mean of five more with the regions
// cached) and the used length it gives in engine units.
//
// Each line also gives the search's evaluations (complete layouts scored),
// per second and per second per processor that searched; --scaling runs the
// instance a second time with one island in this process and gives that
// rate and the ratio of the two ("scaling": 1 to all processors).
// --workers N sets the number of worker processes (default: one fewer than
// the processors).
//
// --compact S then runs the overlap-tolerant compaction on the run's last
// sheet with S seconds and gives its length, density, gain, seconds and
// check ("compact_..."), the run's own figures unchanged.
//
// --trials N ends each island after N trials instead of at its time (give
// a --seconds long enough not to end it first): with --no-islands the run
// is then the same on a fast and a slow machine, and "layout" (a digest of
// every copy's type, angle and position to the 0.01 mm grid) can be set
// beside another build's. The one-pass comparison is left out.
//
// --no-pairs switches the engine's 180-degree pair module off, for a run
// to compare with one that may pair poor box-fillers. --no-islands keeps
// the search in this process (no worker islands).
//
// Instances given in small units are scaled by a power of ten so that the
// strip is at least 1000 mm wide (the engine works in 0.01 mm units with a
// 0.25 mm outline allowance); lengths are reported in the file's units.
#include <clipper.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "engine/ayir_sikistir.h"
#include "engine/hizlandirici.h"
#include "engine/nest_motor.h"
#include "engine/paralel.h"

namespace v = velmorak;

namespace {

bool nfp_olc = false;  // --nfp
std::size_t nfp_ciftleri = 0;  // --nfp-pairs N: at most N pairs timed (0: all)

// Processor time of this process, user and system, in seconds.
double islemci_saniye() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
}
bool olcekleme = false;  // --scaling
std::optional<int> isci;  // --workers
bool ciftsiz = false;  // --no-pairs
bool adasiz = false;   // --no-islands
std::optional<int> deneme_siniri;  // --trials
std::optional<std::filesystem::path> svg_klasoru;  // --svg
std::optional<double> sikistirma;                  // --compact

std::string dosya_oku(const std::string& yol) {
    std::ifstream f(yol, std::ios::binary);
    if (!f) throw v::DosyaHatasi("Dosya açılamadı: " + yol);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

v::Nokta_listesi noktalar(const v::Json& dizi, double olcek) {
    v::Nokta_listesi n;
    for (const v::Json& p : dizi) n.push_back({p.at(0).get<double>() * olcek, p.at(1).get<double>() * olcek});
    if (n.size() > 1 && n.front() == n.back()) n.pop_back();
    return n;
}

std::string donme_secimi(const v::Json& oge) {
    if (!oge.contains("allowed_orientations")) return "Keyfi";
    std::set<long long> a;
    for (const v::Json& x : oge["allowed_orientations"]) a.insert(std::llround(x.get<double>()));
    if (a == std::set<long long>{0}) return "Sabit (döndürme yok)";
    if (a == std::set<long long>{0, 180}) return "0/180";
    if (a == std::set<long long>{0, 90, 180, 270}) return "0/90/180/270";
    throw v::DegerHatasi("Desteklenmeyen dönme açıları");
}

// CSV fields with double quotes around fields that hold commas.
std::vector<std::string> csv_satiri(const std::string& satir) {
    std::vector<std::string> alanlar(1);
    bool tirnak = false;
    for (char c : satir) {
        if (c == '"') tirnak = !tirnak;
        else if (c == ',' && !tirnak) alanlar.emplace_back();
        else if (c != '\r') alanlar.back() += c;
    }
    return alanlar;
}

std::optional<double> en_iyi_yogunluk(const std::filesystem::path& json_yolu, const std::string& ad) {
    const auto csv = json_yolu.parent_path().parent_path() / "best_known.csv";
    std::ifstream f(csv);
    if (!f) return std::nullopt;
    std::string satir;
    std::getline(f, satir);
    const auto basliklar = csv_satiri(satir);
    const auto sutun = std::find(basliklar.begin(), basliklar.end(), "best_density_pct") - basliklar.begin();
    while (std::getline(f, satir)) {
        const auto a = csv_satiri(satir);
        if (!a.empty() && a[0] == ad && static_cast<std::size_t>(sutun) < a.size()) {
            try {
                return std::stod(a[static_cast<std::size_t>(sutun)]);
            } catch (...) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

ClipperLib::Paths tam_yollar(const std::vector<v::Nokta_listesi>& yollar) {
    ClipperLib::Paths p;
    for (const auto& y : yollar) {
        ClipperLib::Path q;
        for (const v::Nokta& n : y) q.emplace_back(std::llround(n.x * 1000), std::llround(n.y * 1000));
        p.push_back(q);
    }
    return p;
}

// A placed copy's true outline and holes on the sheet.
std::vector<v::Nokta_listesi> gercek_yollar(const v::Parca& p, const v::Yerlesim& y) {
    std::vector<v::Nokta_listesi> h{v::donustur(p.dis, y.aci, y.x, y.y, y.ayna)};
    for (const auto& d : p.delikler) h.push_back(v::donustur(d, y.aci, y.x, y.y, y.ayna));
    return h;
}

struct Kopya {
    ClipperLib::Paths yollar;
    double x0, y0, x1, y1, alan;
};

struct Denetim {
    int cakisma = 0;
    int disari = 0;
    double en_cok_tasma = 0.0;  // mm (scaled units)
};

// Independent check on the true outlines (holes cut out, even-odd): pairs
// whose material overlaps by more than 1e-6 of the smaller area, and copies
// that leave the strip by more than the engine's arc tolerance (0.125 mm:
// with zero margin the inflated shapes may touch the strip's edge, and
// their round corners are chords of the true offset).
Denetim denetle(const v::Is& is, const std::vector<v::Levha>& levhalar, double W) {
    Denetim sonuc;
    int& cakisma = sonuc.cakisma;
    int& disari = sonuc.disari;
    for (const v::Levha& l : levhalar) {
        std::vector<Kopya> k;
        for (const v::Yerlesim& y : l.parcalar) {
            const v::Parca& p = *is.parcalar[static_cast<std::size_t>(y.tur)];
            const std::vector<v::Nokta_listesi> h = gercek_yollar(p, y);
            Kopya c{tam_yollar(h), 1e300, 1e300, -1e300, -1e300, p.alan};
            for (const v::Nokta& n : h[0]) {
                c.x0 = std::min(c.x0, n.x);
                c.y0 = std::min(c.y0, n.y);
                c.x1 = std::max(c.x1, n.x);
                c.y1 = std::max(c.y1, n.y);
            }
            const double tasma = std::max({-c.x0, -c.y0, c.y1 - W, c.x1 - l.genislik, 0.0});
            sonuc.en_cok_tasma = std::max(sonuc.en_cok_tasma, tasma);
            if (tasma > 0.13) ++disari;
            k.push_back(std::move(c));
        }
        for (std::size_t i = 0; i < k.size(); ++i)
            for (std::size_t j = i + 1; j < k.size(); ++j) {
                if (k[i].x1 <= k[j].x0 || k[j].x1 <= k[i].x0 || k[i].y1 <= k[j].y0 || k[j].y1 <= k[i].y0) continue;
                ClipperLib::Clipper c;
                c.AddPaths(k[i].yollar, ClipperLib::ptSubject, true);
                c.AddPaths(k[j].yollar, ClipperLib::ptClip, true);
                ClipperLib::Paths r;
                c.Execute(ClipperLib::ctIntersection, r, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
                double a = 0;
                for (const auto& y : r) a += std::fabs(ClipperLib::Area(y));
                if (a / 1e6 > 1e-6 * std::min(k[i].alan, k[j].alan)) ++cakisma;
            }
    }
    return sonuc;
}

void svg_yaz(const std::filesystem::path& yol, const v::Is& is, const std::vector<v::Levha>& levhalar, double W,
             double boy) {
    std::ofstream f(yol);
    if (!f) throw v::DosyaHatasi("Dosya yazılamadı: " + yol.string());
    const double k = 1000.0 / std::max(W, boy);
    f << "<svg xmlns='http://www.w3.org/2000/svg' width='" << boy * k + 2 << "' height='" << W * k + 2 << "'>\n";
    f << "<rect x='1' y='1' width='" << boy * k << "' height='" << W * k << "' fill='#fff' stroke='#000'/>\n";
    for (const v::Levha& l : levhalar)
        for (const v::Yerlesim& y : l.parcalar) {
            const v::Parca& p = *is.parcalar[static_cast<std::size_t>(y.tur)];
            f << "<path fill='hsl(" << (y.tur * 47) % 360 << ",60%,70%)' stroke='#333' stroke-width='0.5' fill-rule='evenodd' d='";
            const std::vector<v::Nokta_listesi> h = gercek_yollar(p, y);
            for (const auto& n : h) {
                for (std::size_t i = 0; i < n.size(); ++i)
                    f << (i ? 'L' : 'M') << 1 + n[i].x * k << ' ' << 1 + (W - n[i].y) * k << ' ';
                f << "Z ";
            }
            f << "'/>\n";
        }
    f << "</svg>\n";
}

double kullanilan_boy(const v::Motor& m, const std::vector<v::Levha>& levhalar) {
    double boy = 0.0;
    for (std::size_t i = 0; i < levhalar.size(); ++i) {
        double x1 = 0.0;
        for (const v::Yerlesim& y : levhalar[i].parcalar) x1 = std::max(x1, m._gercek_kutu(y)[2]);
        boy += i + 1 < levhalar.size() ? levhalar[i].genislik : x1;
    }
    return boy;
}

// Returns false when the layout failed the overlap or strip check.
// Ratios to the best-known density of the instances run, for the closing line.
std::vector<double> g_oranlar;

bool ornek_calistir(const std::string& yol, double saniye) {
    const v::Json j = v::json_oku(dosya_oku(yol));
    const std::string ad = j.value("name", std::filesystem::path(yol).stem().string());
    const double W0 = j.at("strip_height").get<double>();
    double olcek = 1.0;
    while (W0 * olcek < 1000.0) olcek *= 10.0;
    const double W = W0 * olcek;

    auto is = std::make_shared<v::Is>();
    is->stoklar.clear();
    is->ayarlar["parca_araligi"] = 0.0;
    is->ayarlar["kenar_payi"] = 0.0;
    is->ayarlar["otomatik_hizala"] = false;
    if (adasiz) is->ayarlar["paralel_arama"] = false;
    v::Kalanlar kalanlar;
    double toplam_alan = 0.0, uzunluk_siniri = 10.0;
    int toplam = 0;
    for (const v::Json& oge : j.at("items")) {
        const v::Json& sekil = oge.at("shape");
        const std::string tur = sekil.at("type").get<std::string>();
        v::Nokta_listesi dis;
        std::vector<v::Nokta_listesi> delikler;
        if (tur == "simple_polygon") {
            dis = noktalar(sekil.at("data"), olcek);
        } else if (tur == "polygon") {
            dis = noktalar(sekil.at("data").at("outer"), olcek);
            for (const v::Json& d : sekil.at("data").value("inner", v::Json::array())) delikler.push_back(noktalar(d, olcek));
        } else if (tur == "rectangle") {
            const v::Json& d = sekil.at("data");
            const double x = d.at("x_min").get<double>() * olcek, y = d.at("y_min").get<double>() * olcek;
            const double g = d.at("width").get<double>() * olcek, h = d.at("height").get<double>() * olcek;
            dis = {{x, y}, {x + g, y}, {x + g, y + h}, {x, y + h}};
        } else {
            throw v::DegerHatasi("Desteklenmeyen şekil türü: " + tur);
        }
        auto p = v::geometriden_parca("oge_" + std::to_string(oge.value("id", 0)), "", dis, delikler);
        const int adet = oge.value("demand", 1);
        is->parca_ekle({p});
        p->donme = donme_secimi(oge);
        kalanlar[static_cast<int>(is->parcalar.size()) - 1] = adet;
        toplam += adet;
        toplam_alan += p->alan * adet;
        uzunluk_siniri += adet * std::max(p->genislik, p->yukseklik);
    }

    if (nfp_olc) {
        v::Motor m(is);
        m.gerekirse_yenile();
        const int n = static_cast<int>(is->parcalar.size());
        {
            // The shapes' own work first: their convex pieces.
            const auto b0 = std::chrono::steady_clock::now();
            std::size_t k = 0;
            for (int a = 0; a < n; ++a)
                for (double d : m.acilar(a)) {
                    const auto S = m.sekiller->sekil(2 * a, d);
                    v::_parcalar_onbellekli(*S, false);
                    v::_parcalar_onbellekli(*S, true);
                    ++k;
                }
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
            std::cout << ad << " shapes " << k << " ms/shape " << 1000 * t / k << std::endl;
        }
        // Every pair (A at 0, B at each of its angles) by the engine's
        // method and by the union of the convex pieces' sums it replaced.
        for (const bool birlesim : {false, true}) {
            std::size_t cift = 0;
            double enuzun = 0;
            const auto b0 = std::chrono::steady_clock::now();
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b)
                    for (double d : m.acilar(b)) {
                        if (nfp_ciftleri && cift >= nfp_ciftleri) continue;
                        const auto A = m.sekiller->sekil(2 * a, 0.0);
                        const auto B = m.sekiller->sekil(2 * b, d);
                        const auto t0 = std::chrono::steady_clock::now();
                        (void)(birlesim ? v::NfpOnbellek::_nfp_birlesim(*A, *B) : v::NfpOnbellek::_nfp_hesapla(*A, *B));
                        enuzun = std::max(enuzun, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
                        ++cift;
                    }
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count();
            std::cout << ad << (birlesim ? " union pairs " : " exact pairs ") << cift << " ms/pair " << 1000 * t / cift
                      << " max_ms " << 1000 * enuzun << std::endl;
        }
    }

    v::Json s = v::Json::object();
    s["plaka_modu"] = "Gelişmiş";
    s["gelismis_mod"] = "Rulo";
    s["rulo_genislik"] = W;
    s["rulo_boy"] = std::ceil(uzunluk_siniri);
    s["rulo_marj"] = 0.0;
    if (ciftsiz) s["cift_modul"] = false;

    if (nfp_olc && nfp_ciftleri) return true;
    if (nfp_olc) {
        // One evaluation: the first start order decoded on one engine in
        // the roll, the first time (no-fit regions made) and then again
        // (regions cached), in processor time of this process.
        v::Motor m(is);
        m.secenek_ayarla(s);
        m.gerekirse_yenile();
        const v::RuloDurumu rd = m._rulo_hazirla();
        const auto sira = m._kopya_sirasi(kalanlar).front();
        constexpr int TEKRAR = 6;
        double ilk = 0.0, sonra = 0.0;
        v::Tam uzunluk = 0;
        for (int k = 0; k < TEKRAR; ++k) {
            const double c0 = islemci_saniye();
            const v::AramaDurumu d = m._acgozlu(sira, {}, m._kalan_stok({}, {}));
            const double c = islemci_saniye() - c0;
            (k == 0 ? ilk : sonra) += c;
            if (!d.levhalar.empty()) uzunluk = d.levhalar.back().second.uzanti();
        }
        m._rulo_bitir(rd);
        std::cout << ad << " decode copies " << sira.size() << " first_ms " << 1000 * ilk << " ms " << 1000 * sonra / (TEKRAR - 1)
                  << " length " << uzunluk << std::endl;
        return true;
    }

    // The run: wall time from the engine's making to its result, as a user
    // waits for it (the worker pool's start-up included when it is not up).
    const auto bas = std::chrono::steady_clock::now();
    v::Motor m(is);
    m.secenek_ayarla(s);
    if (deneme_siniri) m._deneme_siniri = *deneme_siniri;
    const v::DizSonucu r = m.diz(kalanlar, {}, saniye);
    // The layout's digest: every copy to the grid, in a fixed order.
    std::vector<std::array<long long, 5>> kopyalar;
    for (std::size_t k = 0; k < r.levhalar.size(); ++k)
        for (const v::Yerlesim& y : r.levhalar[k].parcalar)
            kopyalar.push_back({static_cast<long long>(k), y.tur, std::llround(y.aci * 1000), std::llround(y.x * 100),
                                std::llround(y.y * 100)});
    std::sort(kopyalar.begin(), kopyalar.end());
    std::uint64_t ozet = 1469598103934665603ULL;
    for (const auto& c : kopyalar)
        for (long long x : c) ozet = (ozet ^ static_cast<std::uint64_t>(x)) * 1099511628211ULL;
    const double sure = std::chrono::duration<double>(std::chrono::steady_clock::now() - bas).count();
    // Evaluations: complete layouts the search scored, per second of the
    // run and per processor that searched (the islands' workers, or this
    // process alone).
    const int islemci = adasiz ? 1 : v::hizlandirici::isci_sayisi(isci ? v::Json(*isci) : v::Json());
    const double deger = m.son_deneme.value_or(0);
    std::optional<double> tek_hiz;
    if (olcekleme && !adasiz) {
        // The same run with one island in this process.
        auto is1 = std::make_shared<v::Is>(is->hafif_kopya());
        is1->ayarlar["paralel_arama"] = false;
        v::Motor m1(is1);
        m1.secenek_ayarla(s);
        const auto b1 = std::chrono::steady_clock::now();
        (void)m1.diz(kalanlar, {}, saniye);
        const double s1 = std::chrono::duration<double>(std::chrono::steady_clock::now() - b1).count();
        tek_hiz = m1.son_deneme.value_or(0) / s1;
    }

    // One greedy pass over the first start order, for comparison, on an
    // engine of its own (its no-fit polygons cost it as they cost the run),
    // keeping to the same time as the run.
    v::Motor t(is);
    t.secenek_ayarla(s);
    t.gerekirse_yenile();
    const v::RuloDurumu rd = t._rulo_hazirla();
    std::vector<v::Levha> tek_levhalar;
    if (!deneme_siniri) {
        const auto sira = t._kopya_sirasi(kalanlar).front();
        t._son_an = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + saniye;
        const v::AramaDurumu tek = t._acgozlu(sira, {}, t._kalan_stok({}, {}));
        t._son_an.reset();
        for (const auto& c : tek.levhalar) tek_levhalar.push_back(c.first);
    }
    double tek_alan = 0.0;
    int tek_yerlesen = 0;
    for (const auto& l : tek_levhalar)
        for (const auto& y : l.parcalar) {
            tek_alan += is->parcalar[static_cast<std::size_t>(y.tur)]->alan;
            ++tek_yerlesen;
        }
    const double tek_boy = kullanilan_boy(t, tek_levhalar);
    t._rulo_bitir(rd);

    int yerlesen = 0;
    double yerlesen_alan = 0.0;
    for (const v::Levha& l : r.levhalar)
        for (const v::Yerlesim& y : l.parcalar) {
            ++yerlesen;
            yerlesen_alan += is->parcalar[static_cast<std::size_t>(y.tur)]->alan;
        }
    const double boy = kullanilan_boy(m, r.levhalar);
    const Denetim d = denetle(*is, r.levhalar, W);
    const double yogunluk = boy > 0 ? yerlesen_alan / (W * boy) : 0.0;
    if (svg_klasoru) svg_yaz(*svg_klasoru / (ad + ".svg"), *is, r.levhalar, W, boy);

    v::Json satir = v::Json::object();
    satir["instance"] = ad;
    satir["width"] = W0;
    satir["length"] = boy / olcek;
    satir["density"] = yogunluk;
    satir["seconds"] = sure;
    satir["placed"] = yerlesen;
    satir["total"] = toplam;
    satir["overlaps"] = d.cakisma;
    satir["outside"] = d.disari;
    satir["max_outside_mm"] = d.en_cok_tasma;
    satir["sheets"] = r.levhalar.size();
    satir["pairs"] = !ciftsiz;
    satir["over_seconds"] = std::max(0.0, sure - saniye);
    satir["evaluations"] = deger;
    {
        char b[32];
        std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(ozet));
        satir["layout"] = b;
    }
    // The no-fit cache of the run (this process and the islands' workers).
    const v::Motor::BolgeSayimi bs = m.bolge_sayimi();
    satir["nfp_hits"] = bs.isabet;
    satir["nfp_misses"] = bs.iska;
    satir["nfp_computed"] = bs.hesaplanan;
    satir["nfp_prefetched"] = bs.onceden;
    satir["evals_per_s"] = deger / sure;
    satir["processors"] = islemci;
    satir["evals_per_s_per_proc"] = deger / sure / islemci;
    if (tek_hiz) {
        satir["evals_per_s_one"] = *tek_hiz;
        satir["scaling"] = *tek_hiz > 0 ? deger / sure / *tek_hiz : 0.0;
    }
    satir["one_pass_density"] = tek_boy > 0 ? tek_alan / (W * tek_boy) : 0.0;
    satir["one_pass_placed"] = tek_yerlesen;
    if (const auto en = en_iyi_yogunluk(std::filesystem::path(yol), ad)) {
        satir["best_density"] = *en / 100.0;
        satir["ratio"] = yogunluk / (*en / 100.0);
        // An incomplete layout counts as nothing.
        g_oranlar.push_back(yerlesen == toplam ? yogunluk / (*en / 100.0) : 0.0);
    }
    bool saglam = d.cakisma == 0 && d.disari == 0;
    if (sikistirma && !r.levhalar.empty()) {
        const auto b2 = std::chrono::steady_clock::now();
        m.secenek["yon"] = "Sol";  // the roll's direction, whatever its length
        v::AyirSikistir a(m, r.levhalar.back(), 5, {});
        auto [yeni, kisalma] = a.sikistir(*sikistirma);
        const double s2 = std::chrono::duration<double>(std::chrono::steady_clock::now() - b2).count();
        std::vector<v::Levha> sonra = r.levhalar;
        sonra.back() = std::move(yeni);
        const double boy2 = kullanilan_boy(m, sonra);
        const Denetim d2 = denetle(*is, sonra, W);
        std::size_t n2 = 0;
        for (const v::Levha& l : sonra) n2 += l.parcalar.size();
        satir["compact_length"] = boy2 / olcek;
        satir["compact_density"] = boy2 > 0 ? yerlesen_alan / (W * boy2) : 0.0;
        satir["compact_gain"] = kisalma / olcek;
        satir["compact_seconds"] = s2;
        satir["compact_placed"] = n2;
        satir["compact_overlaps"] = d2.cakisma;
        satir["compact_outside"] = d2.disari;
        saglam = saglam && d2.cakisma == 0 && d2.disari == 0 && n2 == static_cast<std::size_t>(yerlesen);
    }
    (void)toplam_alan;
    std::cout << v::json_yaz(satir) << std::endl;
    return saglam;
}

}  // namespace

int main(int argc, char** argv) {
    // Worker processes of the island search are this tool started again.
    if (const auto kod = v::paralel::isci_girisi(argc, argv)) return *kod;
    double saniye = 10.0;
    std::vector<std::string> dosyalar;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            try {
                saniye = std::stod(argv[++i]);
            } catch (...) {
                std::cerr << "--seconds bir sayı ister\n";
                return 2;
            }
        } else if (a == "--no-pairs") {
            ciftsiz = true;
        } else if (a == "--scaling") {
            olcekleme = true;
        } else if (a == "--workers" && i + 1 < argc) {
            try {
                isci = std::stoi(argv[++i]);
            } catch (...) {
                std::cerr << "--workers bir sayı ister\n";
                return 2;
            }
            v::paralel::ayarla("isci_sayisi", v::Json(*isci));
        } else if (a == "--nfp") {
            nfp_olc = true;
        } else if (a == "--nfp-pairs" && i + 1 < argc) {
            nfp_olc = true;
            nfp_ciftleri = static_cast<std::size_t>(std::max(0, std::atoi(argv[++i])));
        } else if (a == "--trials" && i + 1 < argc) {
            deneme_siniri = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--no-islands") {
            adasiz = true;
        } else if (a == "--svg" && i + 1 < argc) {
            svg_klasoru = argv[++i];
        } else if (a == "--compact" && i + 1 < argc) {
            try {
                sikistirma = std::stod(argv[++i]);
            } catch (...) {
                std::cerr << "--compact bir sayı ister\n";
                return 2;
            }
        } else {
            dosyalar.push_back(a);
        }
    }
    if (dosyalar.empty()) {
        std::cerr << "kullanım: esicup_nest [--seconds S] [--no-pairs] [--no-islands] [--workers N] [--scaling] [--nfp] [--nfp-pairs N] [--svg DIR] [--compact S] [--trials N] FILE...\n";
        return 2;
    }
    int hata = 0;
    for (const std::string& d : dosyalar) {
        try {
            if (!ornek_calistir(d, saniye)) hata = 1;
        } catch (const std::exception& e) {
            std::cerr << d << ": " << v::hata_metni(e) << "\n";
            hata = 1;
        }
    }
    if (!g_oranlar.empty()) {
        double t = 0.0;
        for (double r : g_oranlar) t += r;
        std::cout << "mean_ratio " << t / static_cast<double>(g_oranlar.size()) << std::endl;
    }
    return hata;
}
