// The machine-style import window under Xvfb, on a folder of sample drawings
// with set modification times: date groups and sort orders, navigation, new
// folders, arrow keys with the preview, opening with the analyses, and
// closing while a preview is being read.
#include "ortak/kutu_kaydi.h"
#include "import/pencere/makine_penceresi.h"

#include "app/uygulama.h"
#include "parts/cizim_kontrol.h"
#include "system/uygulama_yollari.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include "ortak/veri.h"

namespace fs = std::filesystem;

namespace velmorak::ithalat {
namespace {

using namespace std::chrono_literals;
using V = std::vector<std::string>;

struct Mesaj {
    std::string tur, baslik, metin;
};

class MakinePenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
        taban = fs::temp_directory_path() / ("makine_pencere_" + std::to_string(::getpid()));
        fs::remove_all(taban);
        fs::create_directories(taban / "alt" / "ic");
        fs::create_directories(taban / ".gizli");
        fs::create_directories(taban / "$RECYCLE.BIN");
        const fs::path k = test::dxf_ornekleri();
        fs::copy_file(k / "osc__polygon-many-holes.dxf", taban / "A_delikli.dxf");
        fs::copy_file(k / "cq__gear.dxf", taban / "b_disli.dxf");
        fs::copy_file(k / "skd__1x1rectangle.dxf", taban / "c_kare.DXF");
        std::ofstream(taban / "bozuk.dxf") << "bu bir çizim değil\n";
        std::ofstream(taban / "paket.lxds") << "x";
        std::ofstream(taban / "notlar.txt") << "x";
        // Times from local midnight: two files today, one yesterday, one
        // more than a year ago.
        std::time_t simdi = std::time(nullptr);
        std::tm tm{};
        localtime_r(&simdi, &tm);
        tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
        const auto gece = std::chrono::system_clock::from_time_t(std::mktime(&tm));
        auto koy = [&](const char* ad, std::chrono::system_clock::time_point z) {
            fs::last_write_time(taban / ad, std::chrono::file_clock::from_sys(z));
        };
        koy("bozuk.dxf", gece + 2min);
        koy("A_delikli.dxf", gece + 1min);
        koy("b_disli.dxf", gece - 12h);
        koy("c_kare.DXF", gece - 24h * 400);
        veri = taban.string() + "_veri";  // the window-sizes file goes there
        program_klasoru_ayarla(veri);
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        y.reset();
        fs::remove_all(taban);
        fs::remove_all(veri);
    }
    std::unique_ptr<IthalatPenceresi> ac(Json ayarlar = Json(), Json secenek = Json(),
                                         Onizleyici::Okuyucu okuyucu = {}) {
        auto p = std::make_unique<IthalatPenceresi>(*y, ".", taban.string(), std::move(ayarlar), std::move(secenek),
                                                    std::move(okuyucu));
        p->mesaj_ata([this](const std::string& tur, const std::string& baslik, const std::string& metin) {
            mesajlar.push_back({tur, baslik, metin});
        });
        y->cagir("wm", "geometry", p->pen(), "1100x640+0+0");
        y->cagir("update");
        return p;
    }
    V cocuklar(IthalatPenceresi& p, const std::string& ust = "") {
        V r;
        for (const std::string& id : y->cagir(p.agac(), "children", ust).metinler())
            r.push_back(id.substr(0, 2) + fs::path(id.substr(2)).filename().string());
        return r;
    }
    std::string metin(IthalatPenceresi& p, const std::string& id) {
        return y->cagir(p.agac(), "item", id, "-text").metin();
    }
    std::string tuval_metni(IthalatPenceresi& p) {
        const auto ogeler = y->cagir(p.onizleme(), "find", "all").metinler();
        return ogeler.size() == 1 ? y->cagir(p.onizleme(), "itemcget", ogeler[0], "-text").metin() : "";
    }
    std::string bilgi(IthalatPenceresi& p) { return y->cagir(p.bilgi(), "cget", "-text").metin(); }
    void tus(IthalatPenceresi& p, const char* olay) {
        y->cagir("focus", "-force", p.agac());
        y->cagir("event", "generate", p.agac(), olay);
        y->cagir("update");
    }
    std::string f(const char* ad) { return "F|" + (taban / ad).string(); }

    fs::path taban, veri;
    std::unique_ptr<tk::Yorumlayici> y;
    std::vector<Mesaj> mesajlar;
};

TEST_F(MakinePenceresi, TarihGruplariVeSiralar) {
    auto p = ac();
    EXPECT_EQ(y->cagir("wm", "title", p->pen()).metin(), "İthalat kısmı");
    // Folders first (hidden ones and "$" names never), then the date groups
    // from today down, each newest first.
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "G|0", "G|1", "G|7"}));
    EXPECT_EQ(cocuklar(*p, "G|0"), (V{"F|bozuk.dxf", "F|A_delikli.dxf"}));
    EXPECT_EQ(cocuklar(*p, "G|1"), (V{"F|b_disli.dxf"}));
    EXPECT_EQ(cocuklar(*p, "G|7"), (V{"F|c_kare.DXF"}));
    EXPECT_EQ(metin(*p, "G|0"), "Bugün (2)");
    EXPECT_EQ(metin(*p, "G|7"), "Uzun zaman önce (1)");
    EXPECT_EQ(metin(*p, f("c_kare.DXF")), "  c_kare.DXF");
    const auto degerler = y->cagir(p->agac(), "item", f("c_kare.DXF"), "-values").metinler();
    ASSERT_EQ(degerler.size(), 3u);
    EXPECT_EQ(degerler[1], "DXF Dosyası");
    EXPECT_EQ(degerler[2], "162 KB");
    EXPECT_EQ(y->cagir(p->agac(), "item", "D|" + (taban / "alt").string(), "-values").metinler()[1], "Dosya klasörü");
    // A heading click: its own command, as the person's click runs it.
    auto baslik = [&](const char* sutun) { y->cagir(y->cagir(p->agac(), "heading", sutun, "-command")); };
    baslik("#0");
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "F|A_delikli.dxf", "F|b_disli.dxf", "F|bozuk.dxf", "F|c_kare.DXF"}));
    baslik("#0");  // no reversing
    EXPECT_EQ(cocuklar(*p)[1], "F|A_delikli.dxf");
    p->listele();
    baslik("tur");
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "F|A_delikli.dxf", "F|b_disli.dxf", "F|bozuk.dxf", "F|c_kare.DXF"}));
    EXPECT_EQ(y->cagir(p->agac(), "heading", "boyut", "-command").metin(), "");
    baslik("tarih");
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "G|0", "G|1", "G|7"}));
    p->grupla_sec(false);
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "F|bozuk.dxf", "F|A_delikli.dxf", "F|b_disli.dxf", "F|c_kare.DXF"}));
    // The other file type lists the package only.
    y->cagir(p->tur_kutusu(), "set", "CypCut dosyaları (*.lxds)");
    y->cagir("event", "generate", p->tur_kutusu(), "<<ComboboxSelected>>");
    y->cagir("update");
    EXPECT_EQ(cocuklar(*p), (V{"D|alt", "F|paket.lxds"}));
    // The mode box follows "Doğrudan".
    EXPECT_EQ(y->cagir(p->mod_kutusu(), "cget", "-state").metin(), "disabled");
    EXPECT_EQ(y->cagir(p->mod_kutusu(), "get").metin(), "yuva arayüzü");
    y->cagir(p->pen() + ".ust.sag_ust.dogrudan", "invoke");
    EXPECT_EQ(y->cagir(p->mod_kutusu(), "cget", "-state").metin(), "readonly");
}

TEST_F(MakinePenceresi, GezinmeVeYerler) {
    auto p = ac();
    const std::string alt = (taban / "alt").string();
    // Into the sub-folder by a double click on its row.
    y->cagir(p->agac(), "see", "D|" + alt);
    y->cagir("update");
    const auto kutu = y->cagir(p->agac(), "bbox", "D|" + alt).metinler();
    ASSERT_EQ(kutu.size(), 4u);
    const int x = std::stoi(kutu[0]) + 30, yy = std::stoi(kutu[1]) + 5;
    for (const char* o : {"<ButtonPress-1>", "<ButtonRelease-1>", "<ButtonPress-1>", "<ButtonRelease-1>"})
        y->cagir("event", "generate", p->agac(), o, "-x", x, "-y", yy);
    y->cagir("update");
    EXPECT_EQ(p->klasor(), alt);
    EXPECT_EQ(p->konum_metni(), alt);
    EXPECT_EQ(p->gecmis(), (V{taban.string()}));
    EXPECT_EQ(cocuklar(*p), (V{"D|ic"}));
    // Up (BackSpace in the list), back, back again.
    tus(*p, "<BackSpace>");
    EXPECT_EQ(p->klasor(), taban.string());
    EXPECT_EQ(p->gecmis(), (V{taban.string(), alt}));
    p->geri();
    EXPECT_EQ(p->klasor(), alt);
    p->geri();
    EXPECT_EQ(p->klasor(), taban.string());
    p->geri();  // empty history: nothing
    EXPECT_EQ(p->klasor(), taban.string());
    // The location box: Enter on a missing folder warns and changes nothing.
    y->cagir(p->konum(), "set", (taban / "yok").string());
    y->cagir("focus", "-force", p->konum());
    y->cagir("event", "generate", p->konum(), "<Return>");
    y->cagir("update");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].baslik, "Konum");
    EXPECT_EQ(mesajlar[0].metin, "Klasör bulunamadı:\n" + (taban / "yok").string());
    EXPECT_EQ(p->klasor(), taban.string());
    y->cagir(p->konum(), "set", "  " + alt + "/ic/.. ");
    y->cagir("event", "generate", p->konum(), "<Return>");
    y->cagir("update");
    EXPECT_EQ(p->klasor(), alt);
    // Places: quick access and the roots, shown as folder rows.
    const Json ayarlar = {{"son_klasorler", {(taban / "alt" / "ic").string()}}};
    auto q = ac(ayarlar);
    q->ozel("hizli");
    EXPECT_EQ(q->konum_metni(), "Hızlı erişim");
    const auto hizli_satirlar = y->cagir(q->agac(), "children", "").metinler();
    ASSERT_FALSE(hizli_satirlar.empty());
    EXPECT_EQ(hizli_satirlar.back(), "D|" + (taban / "alt" / "ic").string());
    EXPECT_EQ(metin(*q, hizli_satirlar.back()), "  ic");
    // Opening a place row goes there; leaving a place list is not recorded.
    y->cagir(q->agac(), "selection", "set", std::vector<std::string>{hizli_satirlar.back()});
    y->cagir("update");
    y->cagir(q->ac_dugmesi(), "invoke");
    EXPECT_EQ(q->klasor(), (taban / "alt" / "ic").string());
    EXPECT_TRUE(q->gecmis().empty());
    y->cagir("event", "generate", q->yerler() + ".y3.metin", "<Button-1>");  // "Bu bilgisayar"
    y->cagir("update");
    EXPECT_EQ(q->konum_metni(), "Bu bilgisayar");
    EXPECT_EQ(metin(*q, "D|/"), "  Yerel Disk (/)");
    EXPECT_EQ(tuval_metni(*q), "N/A");
    q->yukari();  // the folder shown before the list
    EXPECT_EQ(q->klasor(), alt);
    mesajlar.clear();
    y->cagir("event", "generate", q->yerler() + ".y4", "<Button-1>");  // "Ağ": a hint only
    y->cagir("update");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].baslik, "Ağ");
    EXPECT_NE(mesajlar[0].metin.find("smb://sunucu/paylaşım"), std::string::npos);  // what works here
    EXPECT_EQ(q->klasor(), alt);
    // A share that is not mounted here is told as such, not as a missing folder.
    q->git("\\\\velmorak-yok-sunucu\\pay");
    ASSERT_EQ(mesajlar.size(), 2u);
    EXPECT_EQ(mesajlar[1].baslik, "Ağ");
    EXPECT_EQ(mesajlar[1].metin.rfind("Ağ paylaşımı bu bilgisayarda bağlı değil:\nsmb://velmorak-yok-sunucu/pay", 0), 0u);
    EXPECT_EQ(q->klasor(), alt);
}

TEST_F(MakinePenceresi, IlkSatirdakiKlasoreCiftTikGruplariAcikBirakir) {
    // A sub-folder on the first row that holds only today's files: after the
    // double click its first row, under the pointer, is the "Bugün" group.
    const fs::path yeni = taban / "aa_bugun";
    fs::create_directories(yeni);
    fs::copy_file(test::dxf_ornekleri() / "cq__gear.dxf", yeni / "disli.dxf");
    auto p = ac();
    const std::string ilk = y->cagir(p->agac(), "children", "").metinler().at(0);
    ASSERT_EQ(ilk, "D|" + yeni.string());
    y->cagir("update");
    const auto kutu = y->cagir(p->agac(), "bbox", ilk).metinler();
    ASSERT_EQ(kutu.size(), 4u);
    const int x = std::stoi(kutu[0]) + 30, yy = std::stoi(kutu[1]) + 5;
    for (const char* o : {"<ButtonPress-1>", "<ButtonRelease-1>", "<ButtonPress-1>", "<ButtonRelease-1>"})
        y->cagir("event", "generate", p->agac(), o, "-x", x, "-y", yy);
    y->cagir("update");
    EXPECT_EQ(p->klasor(), yeni.string());
    const auto satirlar = y->cagir(p->agac(), "children", "").metinler();
    ASSERT_EQ(satirlar.size(), 1u);
    EXPECT_EQ(metin(*p, satirlar[0]), "Bugün (1)");
    EXPECT_TRUE(y->cagir(p->agac(), "item", satirlar[0], "-open").mantik());
}

TEST_F(MakinePenceresi, YeniKlasor) {
    auto p = ac();
    std::optional<std::string> cevap;
    p->ad_sor_ata([&] { return cevap; });
    p->yeni_klasor();  // cancelled: nothing
    cevap = "yeni/iç";
    p->yeni_klasor();
    EXPECT_TRUE(fs::is_directory(taban / "yeni" / "iç"));
    EXPECT_EQ(cocuklar(*p)[1], "D|yeni");
    EXPECT_EQ(p->klasor(), taban.string());  // not entered
    for (const std::string& kotu : V{"../kacak", "a/../../kacak", (taban / "mutlak").string()}) {
        SCOPED_TRACE(kotu);
        mesajlar.clear();
        cevap = kotu;
        p->yeni_klasor();
        ASSERT_EQ(mesajlar.size(), 1u);
        EXPECT_EQ(mesajlar[0].baslik, "Yeni klasör");
        EXPECT_EQ(mesajlar[0].tur, "hata");
    }
    EXPECT_FALSE(fs::exists(taban.parent_path() / "kacak"));
    EXPECT_FALSE(fs::exists(taban / "mutlak"));
    mesajlar.clear();
    cevap = "alt";  // exists: an error, not a success
    p->yeni_klasor();
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_NE(mesajlar[0].metin.find("alt"), std::string::npos);
    // The real question window, answered by typing and Enter.
    p->ad_sor_ata({});
    // Answered again until the window has gone: it may be mapped late, and
    // a key goes to the window that has the focus.
    tk::Zamanlayici zaman;
    std::function<void()> yanitla = [&] {
        for (const std::string& w : y->cagir("winfo", "children", p->pen()).metinler())
            if (w.find(".sor") != std::string::npos && y->var_mi(w + ".f.giris")) {
                y->cagir("focus", "-force", w + ".f.giris");
                y->cagir(w + ".f.giris", "delete", 0, "end");
                y->cagir(w + ".f.giris", "insert", 0, "yazilan");
                y->cagir("event", "generate", w + ".f.giris", "<Return>");
            }
        zaman = y->sonra(50, yanitla);
    };
    zaman = y->sonra(100, yanitla);
    p->yeni_klasor();
    EXPECT_TRUE(fs::is_directory(taban / "yazilan"));
}

// A read failure's whole line shows: a long reason wraps in the
// information label instead of running past its edge.
TEST_F(MakinePenceresi, OkunamayanDosyaninSatiriSigar) {
    auto p = ac(Json(), Json(), [](const std::string&, const Json&) -> yukleme::AnalizRef {
        throw ZipHatasi("Dosya bir ZIP arşivi değil ya da bozuk: /tmp/b.lxds (ZIP arşivi değil)");
    });
    tus(*p, "<Down>");
    tus(*p, "<Down>");
    const std::string satir = hata_metni("Dosya bir ZIP arşivi değil ya da bozuk: /tmp/b.lxds (ZIP arşivi değil)");
    ASSERT_TRUE(y->bekle([&] { return bilgi(*p) == satir; }, velmorak::test::BEKLEME)) << bilgi(*p);
    y->cagir("update");
    const std::string w = p->bilgi();
    EXPECT_GE(y->cagir("winfo", "width", w).tam(), y->cagir("winfo", "reqwidth", w).tam());
    EXPECT_GE(y->cagir("winfo", "height", w).tam(), y->cagir("winfo", "reqheight", w).tam());
    EXPECT_GT(y->cagir("winfo", "reqheight", w).tam(), y->cagir("font", "metrics", "TkDefaultFont", "-linespace").tam() + 4)
        << "wraps to a second line";
}

// A plate whose 25 holes a converter wrote as 72 LINE chords each: the
// preview draws each hole as one line through its chords' points, and the
// plate's outline as another (26 canvas items, not 1,801).
TEST_F(MakinePenceresi, KirisliDeliklerOnizlemedeBirerCizgi) {
    const fs::path k = taban / "kirisler";
    fs::create_directories(k);
    std::string s = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n";
    for (const char* n : {"10\n0\n20\n0\n", "10\n60\n20\n0\n", "10\n60\n20\n60\n", "10\n0\n20\n60\n"}) s += n;
    char t[200];
    for (int d = 0; d < 25; ++d)
        for (int i = 0; i < 72; ++i) {
            auto p = [&](int j) {
                const double a = 2 * M_PI * (j % 72) / 72;
                return std::pair{10 + 10 * (d % 5) + 2 * std::cos(a), 10 + 10 * (d / 5) + 2 * std::sin(a)};
            };
            const auto [x0, y0] = p(i);
            const auto [x1, y1] = p(i + 1);
            std::snprintf(t, sizeof t, "0\nLINE\n8\n0\n10\n%.6f\n20\n%.6f\n11\n%.6f\n21\n%.6f\n", x0, y0, x1, y1);
            s += t;
        }
    s += "0\nENDSEC\n0\nEOF\n";
    std::ofstream(k / "plaka.dxf") << s;
    auto p = std::make_unique<IthalatPenceresi>(*y, ".", k.string(), Json(), Json(), Onizleyici::Okuyucu{});
    y->cagir("wm", "geometry", p->pen(), "1100x640+0+0");
    y->cagir("update");
    const std::string id = "F|" + (k / "plaka.dxf").string();
    y->cagir(p->agac(), "selection", "set", V{id});
    y->cagir(p->agac(), "focus", id);
    ASSERT_TRUE(y->bekle([&] { return bilgi(*p).find(" Entities, ") != std::string::npos; }, velmorak::test::BEKLEME));
    EXPECT_TRUE(bilgi(*p).starts_with("1801 Entities, 60")) << bilgi(*p);
    EXPECT_EQ(y->cagir(p->onizleme(), "find", "all").metinler().size(), 26u);
}

TEST_F(MakinePenceresi, OkTuslariVeOnizleme) {
    auto p = ac();
    tus(*p, "<Down>");  // no focus row yet: the first row, a folder
    EXPECT_EQ(y->cagir(p->agac(), "selection").metinler(), (V{"D|" + (taban / "alt").string()}));
    EXPECT_EQ(tuval_metni(*p), "N/A");
    tus(*p, "<Down>");  // over the group heading to its first file
    EXPECT_EQ(y->cagir(p->agac(), "selection").metinler(), (V{f("bozuk.dxf")}));
    EXPECT_EQ(p->ad(), "bozuk.dxf");
    EXPECT_EQ(tuval_metni(*p), "…");
    // (Waited for by what any language shows, then read.)
    ASSERT_TRUE(y->bekle([&] { return tuval_metni(*p) == "N/A"; }, velmorak::test::BEKLEME));
    EXPECT_TRUE(bilgi(*p).starts_with("Okunamadı: ")) << bilgi(*p);
    tus(*p, "<Down>");
    EXPECT_EQ(p->ad(), "A_delikli.dxf");
    ASSERT_TRUE(y->bekle([&] { return y->cagir(p->onizleme(), "find", "all").metinler().size() > 3u; },
                         velmorak::test::BEKLEME));
    EXPECT_NE(bilgi(*p).find(" Entities, "), std::string::npos) << bilgi(*p);
    // Back to the broken file: from the cache, at once.
    tus(*p, "<Up>");
    EXPECT_TRUE(bilgi(*p).starts_with("Okunamadı: "));
    tus(*p, "<Down>");
    tus(*p, "<Shift-Down>");
    EXPECT_EQ(y->cagir(p->agac(), "selection").metinler(), (V{f("A_delikli.dxf"), f("b_disli.dxf")}));
    EXPECT_EQ(p->ad(), "\"A_delikli.dxf\" \"b_disli.dxf\"");
    EXPECT_EQ(y->cagir(p->agac(), "focus").metin(), f("b_disli.dxf"));
    // Ctrl+A: the files only, the closed group's too.
    y->cagir(p->agac(), "item", "G|7", "-open", 0);
    tus(*p, "<Control-a>");
    EXPECT_EQ(y->cagir(p->agac(), "selection").metinler().size(), 4u);
    // The last row: Down stays.
    tus(*p, "<Down>");
    tus(*p, "<Down>");
    EXPECT_EQ(y->cagir(p->agac(), "focus").metin(), f("b_disli.dxf"));  // the closed group is skipped
    // Preview off: the name still follows, the canvas shows "N/A".
    p->onizleme_sec(false);
    EXPECT_EQ(tuval_metni(*p), "N/A");
    EXPECT_EQ(bilgi(*p), "");
}

TEST_F(MakinePenceresi, AcmaVeIptal) {
    const Json secenek = {{"birim", "Metrik"}, {"kendi", "x"}};
    {
        auto p = ac(Json{{"tolerans", 0.1}}, secenek);
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("A_delikli.dxf")});
        y->cagir(p->agac(), "focus", f("A_delikli.dxf"));
        ASSERT_TRUE(y->bekle([&] { return p->onbellekte((taban / "A_delikli.dxf").string()); }, velmorak::test::BEKLEME));
        p->birim_sec("Dosyadan");  // the cache is emptied and the file read again
        EXPECT_FALSE(p->onbellekte((taban / "A_delikli.dxf").string()));
        ASSERT_TRUE(y->bekle([&] { return p->onbellekte((taban / "A_delikli.dxf").string()); }, velmorak::test::BEKLEME));
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("c_kare.DXF"), f("A_delikli.dxf"), "D|" + (taban / "alt").string()});
        y->cagir("update");
        y->cagir(p->ac_dugmesi(), "invoke");
        EXPECT_FALSE(y->var_mi(p->pen()));
        EXPECT_EQ(p->sonuc(), (V{(taban / "A_delikli.dxf").string(), (taban / "c_kare.DXF").string()}));
        EXPECT_EQ(p->secenek()["birim"], "Dosyadan");
        EXPECT_EQ(p->secenek()["grupla"], true);
        EXPECT_EQ(p->secenek()["kendi"], "x");
        const auto an = p->analizler();
        ASSERT_FALSE(an.empty());
        EXPECT_EQ(an[0].first, (taban / "A_delikli.dxf").string());
        EXPECT_FALSE(an[0].second->parcalar()->empty());
    }
    {
        // Typed names: two quoted files in their order; a folder goes there.
        auto p = ac();
        p->ad_yaz("\"c_kare.DXF\" \"notlar.txt\" \"yok.dxf\"");
        p->ac();
        EXPECT_EQ(p->sonuc(), (V{(taban / "c_kare.DXF").string(), (taban / "notlar.txt").string()}));
        auto q = ac();
        q->ad_yaz("\"c_kare.DXF\" \"alt\"");
        q->ac();
        EXPECT_TRUE(y->var_mi(q->pen()));
        EXPECT_EQ(q->klasor(), (taban / "alt").string());
        EXPECT_TRUE(q->sonuc().empty());
    }
    {
        // Escape after a unit change: nothing chosen, the options as they came.
        auto p = ac(Json(), secenek);
        p->birim_sec("İmparatorluk");
        y->cagir("focus", "-force", p->agac());
        y->cagir("event", "generate", p->agac(), "<Escape>");
        y->cagir("update");
        EXPECT_FALSE(y->var_mi(p->pen()));
        EXPECT_TRUE(p->sonuc().empty());
        EXPECT_EQ(p->secenek(), secenek_birlestir(secenek));
    }
    {
        // A name written in an old code page (not UTF-8) is listed and
        // comes back as it is on the disk.
        const fs::path eski = taban / "\xe7izim.dxf";
        fs::copy_file(taban / "c_kare.DXF", eski);
        auto p = ac();
        std::string satir;
        for (const std::string& g : y->cagir(p->agac(), "children", "").metinler())
            for (const std::string& id : y->cagir(p->agac(), "children", g).metinler())
                if (metin(*p, id).ends_with("izim.dxf")) satir = id;
        ASSERT_FALSE(satir.empty());
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{satir});
        y->cagir("update");
        y->cagir(p->ac_dugmesi(), "invoke");
        EXPECT_EQ(p->sonuc(), (V{eski.string()}));
        fs::remove(eski);
    }
    // The size the user left is remembered under the window's name.
    std::ifstream boyutlar(veri / "pencere_boyutlari.json");
    const std::string icerik((std::istreambuf_iterator<char>(boyutlar)), std::istreambuf_iterator<char>());
    EXPECT_NE(icerik.find("\"ithalat\""), std::string::npos);
}

// Moving quickly over several files asks the worker for the last one only;
// coming back to a file read before shows it from the cache.
TEST_F(MakinePenceresi, HizliGecisTekIstek) {
    auto okunan = std::make_shared<std::vector<std::string>>();
    auto kilit = std::make_shared<std::mutex>();
    auto p = ac(Json(), Json(), [okunan, kilit](const std::string& yol, const Json& ayar) {
        {
            std::lock_guard<std::mutex> k(*kilit);
            okunan->push_back(yol);
        }
        return yukleme::_analiz(yol, ayar["birim_modu"].get<std::string>(), ayar);
    });
    for (const char* ad : {"bozuk.dxf", "A_delikli.dxf", "b_disli.dxf", "c_kare.DXF"})
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f(ad)});
    y->cagir("update");
    const std::string kare = (taban / "c_kare.DXF").string();
    ASSERT_TRUE(y->bekle([&] { return p->onbellekte(kare); }, velmorak::test::BEKLEME));
    y->cagir(p->agac(), "selection", "set", std::vector<std::string>{});
    y->cagir("update");
    EXPECT_EQ(bilgi(*p), "");
    y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("c_kare.DXF")});
    y->cagir("update");
    EXPECT_NE(bilgi(*p).find(" Entities, "), std::string::npos);  // at once, no "…"
    y->bekle([] { return false; }, 300ms);
    std::lock_guard<std::mutex> k(*kilit);
    EXPECT_EQ(*okunan, (V{kare}));
}

// A slow reader: the window closes while it reads; a late result is cached
// but never drawn over an emptied preview; a result that cannot be shown
// costs that result only.
TEST_F(MakinePenceresi, OkumaSirasindaKapatma) {
    struct Ortak {
        std::mutex m;
        std::condition_variable cv;
        bool birak = false;
        int giren = 0;
    };
    auto o = std::make_shared<Ortak>();
    auto okuyucu = [o](const std::string& yol, const Json& ayar) -> yukleme::AnalizRef {
        {
            std::unique_lock<std::mutex> k(o->m);
            ++o->giren;
            o->cv.wait_for(k, 20s, [&] { return o->birak; });
        }
        return yukleme::_analiz(yol, ayar["birim_modu"].get<std::string>(), ayar);
    };
    auto birak = [&](bool b) {
        std::lock_guard<std::mutex> k(o->m);
        o->birak = b;
        o->cv.notify_all();
    };
    auto girdi = [&](int n) {
        return y->bekle([&] {
            std::lock_guard<std::mutex> k(o->m);
            return o->giren >= n;
        }, velmorak::test::BEKLEME);
    };
    const int once = Onizleyici::calisan();
    {
        auto p = ac(Json(), Json(), okuyucu);
        const std::string a = (taban / "A_delikli.dxf").string();
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("A_delikli.dxf")});
        y->cagir("update");
        ASSERT_TRUE(girdi(1));
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{});
        y->cagir("update");
        EXPECT_FALSE(p->bekleyen().has_value());
        birak(true);
        ASSERT_TRUE(y->bekle([&] { return p->onbellekte(a); }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 200ms);
        EXPECT_EQ(tuval_metni(*p), "N/A");
        EXPECT_EQ(bilgi(*p), "");
        // Showing a result fails (its info label is gone): the next result
        // still arrives, so the polling went on.
        y->cagir("destroy", p->bilgi());
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("c_kare.DXF")});
        y->cagir("update");
        ASSERT_TRUE(y->bekle([&] { return p->onbellekte((taban / "c_kare.DXF").string()); }, velmorak::test::BEKLEME));
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("b_disli.dxf")});
        y->cagir("update");
        ASSERT_TRUE(y->bekle([&] { return p->onbellekte((taban / "b_disli.dxf").string()); }, velmorak::test::BEKLEME));
        // Close while the next file is read.
        birak(false);
        y->cagir(p->agac(), "selection", "set", std::vector<std::string>{f("bozuk.dxf")});
        y->cagir("update");
        ASSERT_TRUE(girdi(4)) << o->giren << " " << p->bekleyen().value_or("-") << " " << bilgi(*p);
        y->cagir("destroy", p->pen());
        y->cagir("update");
    }
    birak(true);
    EXPECT_TRUE(y->bekle([&] { return Onizleyici::calisan() == once; }, velmorak::test::BEKLEME));
}

// The home screen's new nest from drawings: the shell opens the window over
// its root, keeps the options (also after a cancel) and the first drawing's
// folder, and starts the nest with the chosen drawings.
TEST_F(MakinePenceresi, KabuktanYeniYuva) {
    app::kancalar() = {};
    kabuga_bagla();
    std::vector<std::string> gelen;
    app::kancalar().yeni_yuva = [&](app::Uygulama&, bool, const std::vector<std::string>& d,
                                    const yukleme::Analiz_haritasi&) { gelen = d; };
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = veri / "ayarlar.json";
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    s.tek_kopya_dinle = false;
    app::Kutular k;
    k.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
    };
    k.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
        return false;
    };
    k.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
    s.kutular = k;
    {
        app::Uygulama u(*y, s);
        u.ayarlar()["nest"] = {{"son_klasor", (taban / "alt").string()}, {"ithalat", {{"birim", "İmparatorluk"}}}};
        auto pencere = [&] {
            for (const std::string& w : y->cagir("winfo", "children", ".").metinler())
                if (w.starts_with(".ithalat")) return w;
            return std::string();
        };
        auto iptal = y->sonra(300, [&] { y->cagir("destroy", pencere()); });
        u._dxf_ile_yeni();
        EXPECT_TRUE(gelen.empty());
        EXPECT_EQ(u.ayarlar()["nest"]["ithalat"]["birim"], "İmparatorluk");
        EXPECT_EQ(u.ayarlar()["nest"]["ithalat"]["grupla"], true);
        EXPECT_EQ(u.ayarlar()["nest"]["son_klasor"], (taban / "alt").string());
        auto sec = y->sonra(300, [&] {
            const std::string w = pencere();
            y->cagir(w + ".alt.sol.ad", "set", "../c_kare.DXF");
            y->cagir(w + ".alt.sol.ac", "invoke");
        });
        u._dxf_ile_yeni();
        EXPECT_EQ(gelen, (V{(taban / "alt" / "../c_kare.DXF").string()}));
        EXPECT_EQ(u.ayarlar()["nest"]["son_klasor"], (taban / "alt" / "..").string());
    }
    app::kancalar() = {};
}

}  // namespace
}  // namespace velmorak::ithalat
