// Project files made and read by one build's job model, for the comparison
// of builds (bench/proje_karsilastir.py builds this file in an earlier
// commit too, so it uses only what the job model has long offered) and for
// the open and save times of a large job.
//
//   proje_araci yaz KLASOR      # the job states the window's commands reach, saved as KLASOR/<state>.nest;
//                               # one JSON line each: the state's name, what the job held, and the save's error
//   proje_araci oku DOSYA...    # one JSON line each: what the opened job holds, or the open's error
//   proje_araci zaman [--kopya N] [--nokta K] [--tekrar R]   # seconds to save and to open a job of N copies
//                               # of a K-point part (default 20,000 copies, 4,000 points), best and median of R
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/json.h"
#include "model/nest_model.h"

using namespace velmorak;
namespace fs = std::filesystem;

namespace {

// Rounding to 4 decimals keeps tiny floating-point differences between builds from counting as a
// change. Adding 0.0 turns a negative zero into a plain one: -0.00003 gives round(-0.3) = -0.0,
// and -0.0 + 0.0 is 0.0. The points keep their order, so an outline that starts at another corner
// reads as changed.
Json noktalar(const Nokta_listesi& c) {
    Json s = Json::array();
    for (const Nokta& n : c)
        s.push_back(Json::array({std::round(n.x * 1e4) / 1e4 + 0.0, std::round(n.y * 1e4) / 1e4 + 0.0}));
    return s;
}

// The same rounding for a single figure, used on a copy's angle and place: 12.34567 becomes 123457
// / 10000 = 12.3457.
double yuvarla(double v) { return std::round(v * 1e4) / 1e4 + 0.0; }

// What a job holds that a save and an open must keep: parts (outline,
// holes, quantities, per-part technique), copies (place, angle, mirror),
// per-sheet data and the settings.
Json ozet(const Is& is) {
    // Every part and sheet gets the same keys, with null for an optional that is unset, so two
    // summaries can be compared key by key. A field left out here can never show as a difference;
    // one that a save must keep has to be added by hand.
    Json d = Json::object();
    Json parcalar = Json::array();
    for (const auto& p : is.parcalar) {
        Json e = Json::object();
        e["ad"] = p->ad;
        e["adet"] = p->adet;
        e["oncelik"] = p->oncelik ? Json(*p->oncelik) : Json();
        e["ayna_izni"] = p->ayna_izni ? Json(*p->ayna_izni) : Json();
        e["dis"] = noktalar(p->dis);
        Json delikler = Json::array();
        for (const auto& h : p->delikler) delikler.push_back(noktalar(h));
        e["delikler"] = std::move(delikler);
        // Unset and empty both become null here, so a save that drops an empty value does not
        // count as a loss.
        e["elle_baslangic"] = p->elle_baslangic && !p->elle_baslangic->empty() ? *p->elle_baslangic : Json();
        e["elle_mikro"] = p->elle_mikro && !p->elle_mikro->empty() ? *p->elle_mikro : Json();
        e["teknik"] = p->teknik && !p->teknik->empty() ? *p->teknik : Json();
        parcalar.push_back(std::move(e));
    }
    d["parcalar"] = std::move(parcalar);
    Json levhalar = Json::array();
    for (const Levha& l : is.levhalar) {
        Json e = Json::object();
        e["stok"] = l.stok_no;
        e["g"] = l.genislik;
        e["y"] = l.yukseklik;
        e["adet"] = l.adet;
        // Copies are written by position as [type, angle, mirror, x, y]. The type is an index into
        // the parts list, so the order of the parts matters as much as that of the copies.
        Json kopyalar = Json::array();
        for (const Yerlesim& y : l.parcalar)
            kopyalar.push_back(Json::array({y.tur, yuvarla(y.aci), y.ayna, yuvarla(y.x), yuvarla(y.y)}));
        e["kopyalar"] = std::move(kopyalar);
        e["artik_x"] = l.artik_x ? Json(*l.artik_x) : Json();
        e["artik_cizgiler"] = Json(l.artik_cizgiler);
        e["ortak_gruplar"] = Json(l.ortak_gruplar);
        e["elle_sira"] = l.elle_sira ? Json(*l.elle_sira) : Json();
        levhalar.push_back(std::move(e));
    }
    d["levhalar"] = std::move(levhalar);
    Json stoklar = Json::array();
    for (const Stok& s : is.stoklar) stoklar.push_back(s.sozluk());
    d["stoklar"] = std::move(stoklar);
    // These three are copied whole and without rounding, so a change in the last digit of a number
    // in them shows.
    d["malzeme"] = is.malzeme;
    d["ayarlar"] = is.ayarlar;
    d["katman_parametreleri"] = is.katman_parametreleri;
    return d;
}

// ------------------------------------------------------------ drawings

void lw(std::string& s, const std::vector<std::pair<double, double>>& k) {
    char b[64];
    // Group 90 must equal the number of vertices that follow. Group 70 set to 1 closes the
    // polyline, so callers leave out a repeat of the first point.
    s += "0\nLWPOLYLINE\n8\n0\n90\n" + std::to_string(k.size()) + "\n70\n1\n";
    for (const auto& [x, y] : k) {
        std::snprintf(b, sizeof b, "%.6f", x);
        s += std::string("10\n") + b + "\n";
        std::snprintf(b, sizeof b, "%.6f", y);
        s += std::string("20\n") + b + "\n";
    }
}

// Groups 10 and 20 hold the centre and 40 the radius; the circle lies on layer 0, like the
// polylines.
void daire(std::string& s, double x, double y, double r) {
    char b[160];
    std::snprintf(b, sizeof b, "0\nCIRCLE\n8\n0\n10\n%.6f\n20\n%.6f\n40\n%.6f\n", x, y, r);
    s += b;
}

// Left- and right-hand L brackets of equal area and box, a plate with
// holes, and a second plate of the same area turned, all moved by `u`.
std::string cizim_metni(double u) {
    // $INSUNITS 4 declares millimetres, so the drawing states its unit itself.
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    // Both brackets cover 60 × 20 + 20 × 40 = 2,000 in a 60 × 60 box, and both plate outlines 200
    // × 100 = 20,000, so area alone cannot tell the two of a pair apart.
    lw(s, {{u, 0}, {u + 60, 0}, {u + 60, 20}, {u + 20, 20}, {u + 20, 60}, {u, 60}});
    lw(s, {{u + 100, 0}, {u + 160, 0}, {u + 160, 60}, {u + 140, 60}, {u + 140, 20}, {u + 100, 20}});
    lw(s, {{u + 200, 0}, {u + 400, 0}, {u + 400, 100}, {u + 200, 100}});
    daire(s, u + 230, 50, 10);
    daire(s, u + 370, 50, 10);
    lw(s, {{u + 500, 0}, {u + 600, 0}, {u + 600, 200}, {u + 500, 200}});
    s += "0\nENDSEC\n0\nEOF\n";
    return s;
}

// ------------------------------------------------------------ job states

struct Hal {
    // The name becomes the file name and the "hal" value, so it must be unique: two states of one
    // name would share a file. yaz() also picks the states for the far drawings by it.
    std::string ad;
    // Edits a fresh job from temel_is() in place and may count on its two stocks, its single sheet
    // and its parts.
    std::function<void(Is&)> yap;
};

Is temel_is(const std::vector<std::shared_ptr<Parca>>& cizim_parcalari) {
    Is is;
    is.ad = "karsilastirma";
    is.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}};
    is.stoklar = {Stok("Plaka 1", 3000, 1500), Stok("Plaka 2", 2500, 1250)};
    std::vector<std::shared_ptr<Parca>> parcalar;
    // The drawing's parts are shared by all states, and the edits write through the pointers. Each
    // job therefore gets its own Parca objects; otherwise the priorities set in one state would
    // still be there in the next.
    for (const auto& p : cizim_parcalari) parcalar.push_back(std::make_shared<Parca>(*p));
    parcalar.push_back(geometriden_parca("kare", "", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {}));
    parcalar.push_back(geometriden_parca("flans", "", {{0, 0}, {150, 0}, {150, 80}, {0, 80}},
                                         {{{20, 20}, {40, 20}, {40, 40}, {20, 40}}}));
    // Quantities run 2, 3, 4, 2, … so that neighbouring parts differ and a mix-up of parts shows.
    for (std::size_t i = 0; i < parcalar.size(); ++i) parcalar[i]->adet = 2 + static_cast<int>(i % 3);
    is.parca_ekle(parcalar);
    // A nested sheet: two copies of each part, one turned (and every other
    // one mirrored) on the sheet's right half, beyond what 2000 × 1000 holds.
    Levha l(0, 3000, 1500);
    double x = 10;
    // Runs over the job's own list after parca_ekle(), because a copy refers to its part by the
    // index in that list.
    for (std::size_t t = 0; t < is.parcalar.size(); ++t) {
        l.parcalar.push_back(Yerlesim{static_cast<int>(t), 0.0, false, x, 10});
        // For the first part x is 10, so this copy lands at 1360, 1100: inside 3000 × 1500, but
        // above the 1,000 mm height that the shrunken plate is given.
        l.parcalar.push_back(Yerlesim{static_cast<int>(t), 90.0, t % 2 == 1, x + 1350, 1100});
        x += 250;
    }
    is.levhalar.push_back(l);
    return is;
}

std::vector<Hal> haller() {
    return {
        {"olduğu_gibi", [](Is&) {}},
        {"plaka_küçüldü",
         [](Is& is) {
             // Stock and sheet shrink together while the copies stay where they were, which leaves
             // the turned ones at y = 1100 outside the sheet.
             is.stoklar[0] = Stok("Plaka 1", 2000, 1000);
             is.levhalar[0].genislik = 2000;
             is.levhalar[0].yukseklik = 1000;
         }},
        {"plaka_silindi",
         [](Is& is) {
             // After the erase "Plaka 2" moves to index 0, the stock number the sheet already
             // carries. The sizes must be read after it, so that the sheet becomes 2500 × 1250.
             is.stoklar.erase(is.stoklar.begin());
             is.levhalar[0].genislik = is.stoklar[0].genislik;
             is.levhalar[0].yukseklik = is.stoklar[0].yukseklik;
         }},
        {"plaka_silindi_kalınlık_-2",
         [](Is& is) {
             is.stoklar.erase(is.stoklar.begin());
             is.levhalar[0].genislik = is.stoklar[0].genislik;
             is.levhalar[0].yukseklik = is.stoklar[0].yukseklik;
             is.malzeme["kalinlik"] = -2.0;
         }},
        {"kopya_itildi", [](Is& is) { is.levhalar[0].parcalar[0].x -= 3.5; }},
        {"kopya_kenara_park", [](Is& is) { is.levhalar[0].parcalar[0].x = 3210; }},
        {"kopya_alta_park", [](Is& is) { is.levhalar[0].parcalar[1].y = -450; }},
        {"kalınlık_boş", [](Is& is) { is.malzeme["kalinlik"] = 0.0; }},
        {"kalınlık_-2", [](Is& is) { is.malzeme["kalinlik"] = -2.0; }},
        {"kalınlık_2.5_azot", [](Is& is) { is.malzeme = Json{{"ad", "Paslanmaz"}, {"kalinlik", 2.5}, {"gaz", "azot"}}; }},
        {"öncelikler",
         [](Is& is) {
             for (std::size_t i = 0; i < is.parcalar.size(); ++i) is.parcalar[i]->oncelik = 1 + static_cast<int>(i % 5);
         }},
        {"ortak_kenar_grubu",
         [](Is& is) {
             is.levhalar[0].ortak_gruplar.push_back(Json{{"indeksler", Json::array({0, 2})}, {"tip", "ortak"}});
         }},
        {"artık",
         [](Is& is) {
             // The three entries agree: a cut at x = 2200 over the full height of 1500 leaves 3000
             // - 2200 = 800, the width of the remnant stock added below.
             is.levhalar[0].artik_x = 2200.0;
             is.levhalar[0].artik_cizgiler = {{2200, 0, 2200, 1500}};
             is.stoklar.push_back(Stok("Artık 1", 800, 1500, 1, true));
         }},
        {"elle_teknik",
         [](Is& is) {
             Parca& p = *is.parcalar.back();
             p.elle_baslangic = Json{{"0", Json::array({10.0, 0.0})}};
             p.elle_mikro = Json::array({Json::array({0, 50.0, 0.0})});
             p.teknik = Json{{"giris_uzunluk", 4.0}};
             // This order names just two copies, though the sheet holds two for every part type,
             // so a partial order is what gets saved.
             is.levhalar[0].elle_sira = std::vector<int>{1, 0};
         }},
        {"aynalı_kopyalar",
         [](Is& is) {
             for (Yerlesim& y : is.levhalar[0].parcalar) y.ayna = !y.ayna;
         }},
        {"adet_0", [](Is& is) { is.parcalar[0]->adet = 0; }},
        {"adet_en_büyük", [](Is& is) { is.parcalar[0]->adet = 1'000'000'000; }},
        {"stok_adedi_-2", [](Is& is) { is.stoklar[0].adet = -2; }},
        {"iki_levha_adetli",
         [](Is& is) {
             // Works on a copy, so the first sheet keeps its own count and only the second one
             // gets 3.
             Levha l = is.levhalar[0];
             l.adet = 3;
             is.levhalar.push_back(l);
         }},
    };
}

int yaz(const fs::path& klasor) {
    fs::create_directories(klasor);
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<Parca>>>> cizimler;
    // The same drawing at the origin, 100 m and 10 km away from it, where coordinates have fewer
    // digits left for the fraction.
    for (const double u : {0.0, 1e5, 1e7}) {
        const fs::path c = klasor / ("cizim_" + std::to_string(static_cast<long long>(u)) + ".dxf");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before dxf_oku_sirali() reads it.
        std::ofstream(c, std::ios::binary) << cizim_metni(u);
        cizimler.emplace_back(u == 0.0 ? "" : "_uzak_" + std::to_string(static_cast<long long>(u)),
                              dxf_oku_sirali(c.string()));
    }
    for (const auto& [ek, parcalar] : cizimler)
        for (const Hal& h : haller()) {
            // An empty suffix marks the drawing at the origin, which goes through all 19 states.
            // The two far ones take two states each, which gives 19 + 2 × 2 = 23 lines and save
            // attempts.
            if (!ek.empty() && h.ad != "olduğu_gibi" && h.ad != "plaka_küçüldü") continue;
            Is is = temel_is(parcalar);
            h.yap(is);
            const std::string ad = h.ad + ek;
            // The summary is taken before the save, so the line shows what the job held even when
            // the save fails.
            Json satir = {{"hal", ad}, {"is", ozet(is)}};
            try {
                is.kaydet((klasor / (ad + ".nest")).string());
            } catch (const std::exception& e) {
                // A failed save is a result to compare, not a reason to stop: it goes into the
                // line, the next state follows and the exit code stays 0.
                satir["kayit_hatasi"] = e.what();
            }
            std::cout << json_yaz(satir, {.ascii = false}) << "\n";
        }
    return 0;
}

int oku(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        Json satir = {{"dosya", argv[i]}};
        try {
            auto [is, eksik] = Is::ac(argv[i]);
            // Built by the same ozet() as in yaz(), so the two outputs can be compared directly.
            satir["is"] = ozet(is);
            satir["eksik"] = eksik;
        } catch (const std::exception& e) {
            // The line then carries the error in place of the summary, and the remaining files are
            // still read.
            satir["acma_hatasi"] = e.what();
        }
        std::cout << json_yaz(satir, {.ascii = false}) << "\n";
    }
    return 0;
}

int zaman(int argc, char** argv) {
    int kopya = 20000, nokta = 4000, tekrar = 5;
    // Options are read in pairs. An unknown name is skipped with its value, and a last option
    // without a value is ignored. A value that is not a number makes std::stoi throw, which main()
    // turns into exit code 1.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kopya") kopya = std::stoi(argv[i + 1]);
        else if (a == "--nokta") nokta = std::stoi(argv[i + 1]);
        else if (a == "--tekrar") tekrar = std::stoi(argv[i + 1]);
    }
    // A toothed wheel of `nokta` points, 200 mm across.
    Nokta_listesi dis;
    for (int i = 0; i < nokta; ++i) {
        // Four points at radius 100, then four at 104: i = 0–3 lie low, 4–7 high, 8–11 low again.
        const double a = 2.0 * M_PI * i / nokta, r = 100.0 + ((i / 4) % 2 ? 4.0 : 0.0);
        dis.push_back({100.0 + r * std::cos(a), 100.0 + r * std::sin(a)});
    }
    Is is;
    is.ad = "buyuk";
    is.malzeme = Json{{"ad", "DKP"}, {"kalinlik", 2.0}, {"gaz", "oksijen"}};
    auto p = geometriden_parca("disli", "", dis, {});
    p->adet = kopya;
    is.parca_ekle({p});
    // Rounds up so that a part-filled last row gets its space: 20,000 copies give 20,199 / 200 =
    // 100 rows and a sheet of 44,020 × 22,020.
    const int sutun = 200, satir = (kopya + sutun - 1) / sutun;
    Levha l(0, sutun * 220.0 + 20, satir * 220.0 + 20);
    for (int i = 0; i < kopya; ++i)
        l.parcalar.push_back(Yerlesim{0, (i % 4) * 90.0, i % 2 == 1, 10.0 + (i % sutun) * 220.0 + 204 * (i % 2),
                                      10.0 + (i / sutun) * 220.0});
    is.stoklar = {Stok("Plaka 1", l.genislik, l.yukseklik)};
    is.levhalar.push_back(l);
    // The process number in the name keeps two runs at the same time from using one file.
    const fs::path yol = fs::temp_directory_path() / ("proje_araci_" + std::to_string(::getpid()) + ".nest");
    std::vector<double> kayit, acis;
    for (int r = 0; r < tekrar; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        is.kaydet(yol.string());
        auto t1 = std::chrono::steady_clock::now();
        auto acilan = Is::ac(yol.string());
        auto t2 = std::chrono::steady_clock::now();
        kayit.push_back(std::chrono::duration<double>(t1 - t0).count());
        acis.push_back(std::chrono::duration<double>(t2 - t1).count());
        // Guards the figures: an open that loses copies would look fast. The check comes after t2,
        // so it is not part of the measured time.
        if (acilan.first.levhalar.at(0).parcalar.size() != static_cast<std::size_t>(kopya)) return 1;
    }
    const auto bytes = fs::file_size(yol);
    fs::remove(yol);
    // Takes the list by value because it sorts it. The median is the element at size / 2: the
    // third of 5 runs, and the upper of the middle two when the number is even.
    auto ozetle = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return Json{{"en_iyi", v.front()}, {"orta", v[v.size() / 2]}};
    };
    std::cout << json_yaz(Json{{"kopya", kopya}, {"nokta", nokta}, {"bayt", bytes}, {"kaydet_sn", ozetle(kayit)},
                               {"ac_sn", ozetle(acis)}})
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the name is empty, matches no command and falls through to the usage
    // text. Exit codes are 0 for done, 1 for an exception or a wrong copy count, and 2 for wrong
    // usage.
    const std::string ne = argc > 1 ? argv[1] : "";
    try {
        if (ne == "yaz" && argc == 3) return yaz(argv[2]);
        if (ne == "oku") return oku(argc, argv);
        if (ne == "zaman") return zaman(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "proje_araci yaz KLASOR | oku DOSYA... | zaman [--kopya N] [--nokta K] [--tekrar R]\n";
    return 2;
}
