// The sheet canvas under Xvfb, driven by real events: a table of shortcut
// keys through the window's bindings (and the typing guard), a drag that
// snaps against a neighbour, a drag onto another copy that is refused with
// no undo and no redo step left, a 90° turn from the bottom bar, a
// measurement of two snapped points, and the part on the cursor placed
// next to the start corner from a click outside the sheet.
#include "ortak/kutu_kaydi.h"
#include "engine/nest_motor_sekil.h"
#include "nest_window/duzenle.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/ornek_is.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/yol_uyarisi.h"
#include "nest_window/grup_nedeni.h"
#include "nest_window/yuva_komutlari.h"

#include "cam/kesim_plani.h"
#include "dialogs/genel_diyaloglar.h"
#include "dialogs/nest_diyaloglar.h"
#include "tk/eksik_kaydi.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <sstream>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

namespace {

struct TestKabugu : Kabuk {
    Json a = Json::object();
    Json* ayarlar() override { return &a; }
    void ayarlari_yaz() override {}
    void son_dosya_ekle(const std::string&) override {}
};

// A 1000 × 500 sheet: plates of 100 × 50 at (100, 100) and (300, 100).
Is ornek() {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha", 1000.0, 500.0);
    is_.parca_ekle({geometriden_parca("Plaka", "", ornek::dikdortgen(0, 0, 100, 50), {})});
    is_.parcalar[0]->adet = 3;
    Levha l(0, 1000.0, 500.0);
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 100, 100});
    l.parcalar.push_back(Yerlesim{0, 0.0, false, 300, 100});
    is_.levhalar.push_back(l);
    is_.ayarlar["parca_araligi"] = 5.0;
    is_.ayarlar["kenar_payi"] = 10.0;
    is_.ayarlar["yapisma"] = true;
    is_.ayarlar["yapisma_mesafesi"] = 30.0;
    is_.ayarlar["donme_acisi"] = 1.0;
    is_.ayarlar["hassas_ayar"] = 1.0;
    is_.degisti = false;
    return is_;
}

class TuvalTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        tuval_araclarini_bagla();
        ac();
    }
    void ac(std::optional<Is> is_ = std::nullopt) {
        n.reset();
        Kutular k = tk_kutulari(*y);
        k.mesaj = [this](const std::string&, const std::string&, const std::string& baslik, const std::string& m) {
            velmorak::test::kutuya_gelen({baslik, m});
            mesajlar.push_back(m);
        };
        n = std::make_unique<NestPenceresi>(*y, ".", std::make_unique<TestKabugu>(), is_ ? std::move(*is_) : ornek(), k);
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
        ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        ASSERT_NE(n->tuval_etkilesimi, nullptr);
        t = n->tuval_etkilesimi;
        n->tv.aktif = 0;
        n->_tam_gorunum();
        y->pompala();
    }
    void TearDown() override {
        n.reset();
        nest_kancalari().orta_araclar = nullptr;
        TkTest::TearDown();
    }
    Nokta px(double x, double yy) { return n->tv.g.ekran(x, yy); }
    void olay(const std::string& tur, Nokta p, int durum = 0) {
        y->cagir("event", "generate", n->tuval, tur, "-x", static_cast<int>(std::lround(p.x)), "-y",
                 static_cast<int>(std::lround(p.y)), "-state", durum, "-warp", 0);
    }
    // A press, motions in steps and the release, as a hand drags.
    void surukle(Nokta a, Nokta b, int durum = 0) {
        olay("<ButtonPress-1>", a, durum);
        for (int i = 1; i <= 5; ++i)
            olay("<Motion>", {a.x + (b.x - a.x) * i / 5, a.y + (b.y - a.y) * i / 5}, durum | 0x100);
        olay("<ButtonRelease-1>", b, durum);
        y->pompala();
    }
    void tus(const std::string& keysym, int durum = 0) {
        y->cagir("focus", "-force", n->tuval);
        y->cagir("event", "generate", n->tuval, "<KeyPress>", "-keysym", keysym, "-state", durum);
        y->pompala();
    }
    // Closes a popped-up menu as a click elsewhere would (its grab too).
    void menuyu_kapat(const std::string& m) {
        y->cagir(m, "unpost");
        const std::string g = y->cagir("grab", "current").metin();
        if (!g.empty()) y->cagir("grab", "release", g);
        y->pompala();
    }
    std::string log_metni() { return y->cagir(n->log_cizim, "get", "1.0", "end").metin(); }
    // Does `yap` while the worker of the overlap check is held by a check
    // of the test's own, and looks at the waiting window once it stands
    // (given up when `iptal`): what its button said goes to `gorulen`, "-"
    // when none stood.
    void bekleterek(const std::function<void()>& yap, bool iptal) {
        const std::string bekleme = n->pen() + ".arka_is";
        std::promise<void> birak;
        std::shared_future<void> f = birak.get_future().share();
        ASSERT_TRUE(n->cakisma_denetcisi().calistir(*n->is_, "tut", [f](Motor&) { f.wait(); }));
        std::deque<tk::Zamanlayici> zamanlar;  // a deque: a timer is never moved while it runs
        bool bakildi = false;
        std::function<void()> bak = [&, iptal] {
            if (!y->var_mi(bekleme + ".iptal")) {
                zamanlar.push_back(y->sonra(5, bak));
                return;
            }
            bakildi = true;
            gorulen.push_back(y->cagir(bekleme + ".iptal", "cget", "-text").metin());
            if (iptal) y->cagir(bekleme + ".iptal", "invoke");
            birak.set_value();
        };
        zamanlar.push_back(y->sonra(0, bak));
        yap();
        zamanlar.clear();
        if (!bakildi) {
            gorulen.push_back("-");
            birak.set_value();
        }
        ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
        EXPECT_FALSE(y->var_mi(bekleme));
    }
    std::vector<std::string> gorulen;
    const Yerlesim& kopya(int i) { return n->is_->levhalar[0].parcalar[static_cast<std::size_t>(i)]; }

    std::unique_ptr<NestPenceresi> n;
    TuvalEtkilesimi* t = nullptr;
    std::vector<std::string> mesajlar;
};

TEST_F(TuvalTest, KisayolTablosuGercekBaglamalar) {
    n->yapisma_var.ata(false);
    struct Durum {
        const char* tus;
        int durum;
        std::function<bool()> sonuc;
    };
    n->tv.secili = {1};
    const std::vector<Durum> tablo = {
        {"s", 0, [&] { return kopya(1).aci == 90.0; }},
        {"W", 0, [&] { return kopya(1).aci == 0.0; }},            // capital (Caps Lock): the same command
        {"w", 0x10, [&] { return kopya(1).aci == 270.0; }},       // Num Lock (Mod2) does no harm
        {"d", 0x1, [&] { return kopya(1).aci == 269.0; }},        // Shift+D turns like D
        {"1", 0, [&] { return kopya(1).aci == 270.0; }},
        {"m", 0, [&] { return kopya(1).ayna; }},
        {"0", 0, [&] { return true; }},                           // handed to the part-list group by name
        {"a", 0x4, [&] { return n->tv.secili.size() == 2; }},     // Ctrl+A selects all, does not turn
        {"Escape", 0, [&] { return n->tv.secili.empty(); }},
        {"F8", 0, [&] { return n->sira_no_var.al(); }},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.tus);
        if (std::string(d.tus) == "a") {
            // The arrow first, while copy 1 alone is selected: one fine step.
            const double x = kopya(1).x;
            tus("Right");
            EXPECT_DOUBLE_EQ(kopya(1).x, x + 1.0);
        }
        tus(d.tus, d.durum);
        EXPECT_TRUE(d.sonuc());
    }
    // Delete removes the selection; o (undo) brings it back.
    n->tv.secili = {0};
    tus("Delete");
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 1u);
    tus("o");
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 2u);
    // In a text field the letters stay in the field.
    n->tv.secili = {0};
    const double aci = kopya(0).aci;
    const std::string kutu = n->alt_cubuk + ".w2";
    ASSERT_EQ(y->cagir("winfo", "class", kutu).metin(), "TCombobox");
    y->cagir("focus", "-force", kutu);
    y->pompala();
    y->cagir("event", "generate", kutu, "<KeyPress>", "-keysym", "s");
    y->pompala();
    EXPECT_EQ(kopya(0).aci, aci);
}

// Tk's matching rule on the real window, with the canvas or a text field
// holding the focus: the most specific pattern that matches runs alone, and
// a single key also matches with Shift, Control or Alt held. Each row
// starts from copy 1 selected at 0°, unmirrored, and an undo step to take;
// every effect of the row is checked, so a key that does nothing, or does
// more than its own command, fails its row.
// The layer and material windows, a part's page and a copy's compensation
// change what the engine's gap reads without telling the engine: every
// change ends in the after-change hub, which brings the engine up to them,
// so that the drop, snap, best place and arrays that follow see that gap.
TEST_F(TuvalTest, MotorHerDegisiklikteKerfiGorur) {
    n->is_->ayarlar["kerf_aktif"] = true;
    n->is_->ayarlar["kerf_parametreden"] = true;
    n->is_->ayarlar["parca_araligi"] = 1.0;
    n->_degisiklik();
    const double once = n->motor->sisirme;
    struct Yol {
        const char* ad;
        std::function<void()> degistir;
        double aralik;  // the gap the engine keeps after it
    };
    const Yol yollar[] = {
        {"katman penceresi", [&] { n->is_->katman_parametreleri = {{"kesim", {{"kesim", {{"kerf", 3.0}}}}}}; }, 3.0},
        {"parça sayfası", [&] { (*n->is_->parcalar[0]->teknik)["kerf_dis"] = 2.5; }, 5.0},
        {"kopyanın telafisi",
         [&] {
             n->is_->parcalar[0]->teknik = Json::object();
             n->is_->katman_parametreleri = Json::object();
             n->is_->ayarlar["kerf"] = 0.2;
             n->is_->levhalar[0].telafi[1] = Json{{"kerf_dis", 4.0}};
         },
         4.1 + 3.9},
    };
    n->is_->parcalar[0]->teknik = Json::object();
    for (const Yol& r : yollar) {
        SCOPED_TRACE(r.ad);
        r.degistir();
        n->_degisiklik();
        EXPECT_NEAR(n->motor->etkin_aralik(), r.aralik, 1e-9);
        EXPECT_NEAR(n->motor->sisirme - once, (r.aralik - 1.0) / 2, 1e-9);
    }
}

TEST_F(TuvalTest, KisayolEslesmeKurali) {
    n->yapisma_var.ata(false);
    std::vector<std::string> cagrilan;
    std::map<std::string, PencereKomutu> asil;
    for (const char* k : {"_dinamik_dizi", "_mikro_pencere", "_cizgiyle_mikro", "_hizali_dondur", "_aci_sifirla"}) {
        asil[k] = pencere_komutlari()[k];
        pencere_komutlari()[k] = [&cagrilan, k](NestPenceresi&, const KomutArg&) { cagrilan.push_back(k); };
    }
    int kayit = 0;
    n->kutular.dosya = [&](const std::string&, const Kutular::DosyaSorusu&) {
        ++kayit;
        return std::string();
    };
    const std::vector<Yerlesim> ilk = n->is_->levhalar[0].parcalar;
    const std::string alan = n->alt_cubuk + ".w2";  // a step field of the bottom bar
    ASSERT_EQ(y->cagir("winfo", "class", alan).metin(), "TCombobox");
    enum Yer { tuvalde, alanda };
    struct Satir {
        const char* ad;
        const char* tus;
        int durum = 0;
        Yer yer = tuvalde;
        double aci = 0;             // copy 1's angle after
        bool ayna = false;
        double dx = 0;              // copy 1's move in x, when it does not turn
        bool tasindi = false;       // moved elsewhere (best place)
        bool geri = false;          // undone
        bool sigdi = false;         // the view fitted
        bool kaydet = false;        // the save asked for a file
        bool hepsi = false;         // every copy selected
        bool kalkti = false;        // copy 1 taken off the sheet
        bool yol = false;           // the cut path shown
        const char* komut = "";     // a command of the table run
    };
    const std::vector<Satir> tablo = {
        // Shift and Caps Lock with a letter: the letter, except Shift+A and Shift+W.
        {.ad = "S", .tus = "s", .aci = 90},
        {.ad = "Caps Lock S", .tus = "S", .durum = 0x2, .aci = 90},
        {.ad = "Shift+D", .tus = "D", .durum = 0x1, .aci = 359},
        {.ad = "Shift+M", .tus = "M", .durum = 0x1, .ayna = true},
        {.ad = "Shift+A", .tus = "A", .durum = 0x1, .komut = "_mikro_pencere"},
        {.ad = "Shift+W", .tus = "W", .durum = 0x1, .komut = "_cizgiyle_mikro"},
        // (Caps Lock on: Shift gives the small letter)
        {.ad = "Caps Lock Shift+A", .tus = "a", .durum = 0x3, .komut = "_mikro_pencere"},
        {.ad = "Caps Lock Shift+W", .tus = "w", .durum = 0x3, .komut = "_cizgiyle_mikro"},
        // Control: its own combinations, else the key alone.
        {.ad = "Ctrl+M", .tus = "m", .durum = 0x4, .ayna = true},
        {.ad = "Ctrl+B", .tus = "b", .durum = 0x4, .tasindi = true},
        {.ad = "Ctrl+O", .tus = "o", .durum = 0x4, .geri = true},
        {.ad = "Ctrl+F", .tus = "f", .durum = 0x4, .sigdi = true},
        {.ad = "Ctrl+1", .tus = "1", .durum = 0x4, .aci = 1},
        {.ad = "Ctrl+Right", .tus = "Right", .durum = 0x4, .dx = 1},
        {.ad = "Ctrl+S", .tus = "s", .durum = 0x4, .kaydet = true},
        {.ad = "Ctrl+S with Num Lock", .tus = "s", .durum = 0x14, .kaydet = true},
        {.ad = "Ctrl+S with Caps Lock", .tus = "S", .durum = 0x6, .kaydet = true},
        {.ad = "Ctrl+Shift+S", .tus = "S", .durum = 0x5, .aci = 90},
        {.ad = "Ctrl+D", .tus = "d", .durum = 0x4, .komut = "_dinamik_dizi"},
        {.ad = "Ctrl+W", .tus = "w", .durum = 0x4, .sigdi = true},
        {.ad = "Ctrl+A", .tus = "a", .durum = 0x4, .hepsi = true},
        {.ad = "Ctrl+Z", .tus = "z", .durum = 0x4, .geri = true},
        // Alt: the key alone, except Alt+R.
        {.ad = "Alt+M", .tus = "m", .durum = 0x8, .ayna = true},
        {.ad = "Alt+D", .tus = "d", .durum = 0x8, .aci = 359},
        {.ad = "Alt+4", .tus = "4", .durum = 0x8, .aci = 45},
        {.ad = "Alt+0", .tus = "0", .durum = 0x8, .komut = "_aci_sifirla"},
        {.ad = "Alt+Delete", .tus = "Delete", .durum = 0x8, .kalkti = true},
        {.ad = "Alt+R", .tus = "r", .durum = 0x8, .komut = "_hizali_dondur"},
        {.ad = "Alt+R with Caps Lock", .tus = "R", .durum = 0xA, .komut = "_hizali_dondur"},
        {.ad = "Ctrl+Alt+M", .tus = "m", .durum = 0xC, .ayna = true},
        // A text field keeps the guarded keys; the others act from it too.
        {.ad = "field: S", .tus = "s", .yer = alanda},
        {.ad = "field: Ctrl+M", .tus = "m", .durum = 0x4, .yer = alanda},
        {.ad = "field: Alt+D", .tus = "d", .durum = 0x8, .yer = alanda},
        {.ad = "field: Delete", .tus = "Delete", .yer = alanda},
        {.ad = "field: Ctrl+D", .tus = "d", .durum = 0x4, .yer = alanda},
        {.ad = "field: Shift+A", .tus = "A", .durum = 0x1, .yer = alanda},
        {.ad = "field: Alt+R", .tus = "r", .durum = 0x8, .yer = alanda},
        {.ad = "field: Ctrl+A", .tus = "a", .durum = 0x4, .yer = alanda},
        {.ad = "field: Ctrl+Z", .tus = "z", .durum = 0x4, .yer = alanda, .geri = true},
        {.ad = "field: Ctrl+S", .tus = "s", .durum = 0x4, .yer = alanda, .kaydet = true},
        {.ad = "field: Ctrl+W", .tus = "w", .durum = 0x4, .yer = alanda, .sigdi = true},
        {.ad = "field: F3", .tus = "F3", .yer = alanda, .sigdi = true},
        {.ad = "field: F7", .tus = "F7", .yer = alanda, .yol = true},
    };
    for (const Satir& r : tablo) {
        SCOPED_TRACE(r.ad);
        n->is_->levhalar[0].parcalar = ilk;
        n->_kaydet_geri();
        const std::size_t geri = n->is_->_geri.size();
        n->tv.secili = {1};
        n->tv.g.olcek = 0.01;  // off the fitted view
        n->yol_goster_var.ata(false);
        cagrilan.clear();
        kayit = 0;
        if (r.yer == tuvalde) {
            tus(r.tus, r.durum);
        } else {
            y->cagir("focus", "-force", alan);
            y->pompala();
            y->cagir("event", "generate", alan, "<KeyPress>", "-keysym", r.tus, "-state", r.durum);
            y->pompala();
        }
        const auto& l = n->is_->levhalar[0].parcalar;
        EXPECT_EQ(l.size(), r.kalkti ? 1u : 2u);
        if (!r.kalkti && l.size() == 2) {
            EXPECT_EQ(kopya(1).aci, r.aci);
            EXPECT_EQ(kopya(1).ayna, r.ayna);
            // (A turn or a mirror about the copy's box moves its origin.)
            if (r.aci == 0 && !r.ayna) {
                EXPECT_EQ(kopya(1).x != ilk[1].x + r.dx || kopya(1).y != ilk[1].y, r.tasindi);
                if (!r.tasindi) {
                    EXPECT_DOUBLE_EQ(kopya(1).x, ilk[1].x + r.dx);
                }
            }
        }
        EXPECT_EQ(n->is_->_geri.size() < geri, r.geri);
        EXPECT_EQ(n->tv.g.olcek != 0.01, r.sigdi);
        EXPECT_EQ(kayit, r.kaydet ? 1 : 0);
        EXPECT_EQ(n->tv.secili.size() == 2, r.hepsi);
        EXPECT_EQ(n->yol_goster_var.al(), r.yol);
        EXPECT_EQ(cagrilan, std::string(r.komut).empty() ? std::vector<std::string>{}
                                                         : std::vector<std::string>{r.komut});
    }
    n->yol_goster_var.ata(false);
    n->kutular.dosya = nullptr;
    for (auto& [k, f] : asil) pencere_komutlari()[k] = f;
}

// Every key that the two shortcut lists name (the options' "Kısayol
// ayarları" page and the help text) is bound on the nesting window: letters
// in both cases, so Caps Lock does not turn them off.
class AyarFormu : public TuvalTest {};

TEST_F(AyarFormu, KisayollarPencerdeBagli) {
    std::vector<std::string> tuslar = dialogs::kisayol_tuslari();
    for (const dialogs::Kisayol& k : dialogs::KISAYOL_LISTESI) {
        if (std::string(k.ekran) != "Yuva") continue;
        // "Ctrl+Z / Ctrl+Y", "1 / 4 / 0", "← → ↑ ↓": one key a piece.
        std::string s = k.tus;
        for (std::size_t p; (p = s.find(" / ")) != std::string::npos;) s.replace(p, 3, " ");
        std::istringstream parcalar(s);
        for (std::string t; parcalar >> t;) tuslar.push_back(t);
    }
    ASSERT_GT(tuslar.size(), 40u);
    const std::map<std::string, std::string> adlar{{"Esc", "Escape"}, {"←", "Left"}, {"→", "Right"},
                                                   {"↑", "Up"},      {"↓", "Down"}};
    for (std::string t : tuslar) {
        SCOPED_TRACE(t);
        if (auto it = adlar.find(t); it != adlar.end()) t = it->second;
        std::vector<std::string> desenler;
        if (t == "Alt" || t == "Ctrl") {
            // Held during a drag or while a part follows the cursor: read
            // from the state of the canvas's pointer events.
            for (const char* d : {"<Motion>", "<B1-Motion>", "<ButtonPress-1>", "<ButtonRelease-1>"})
                EXPECT_FALSE(y->cagir("bind", n->tuval, d).metin().empty()) << d;
            continue;
        }
        auto harf = [](std::string h, bool buyuk) {
            h[0] = static_cast<char>(buyuk ? std::toupper(static_cast<unsigned char>(h[0]))
                                           : std::tolower(static_cast<unsigned char>(h[0])));
            return h;
        };
        if (t.rfind("Ctrl+", 0) == 0) {
            desenler.push_back("<Control-" + harf(t.substr(5), false) + ">");
        } else if (t.rfind("Alt+", 0) == 0) {
            desenler.push_back("<Alt-" + harf(t.substr(4), false) + ">");
        } else if (t.rfind("Shift+", 0) == 0) {
            desenler.push_back("<Shift-" + harf(t.substr(6), true) + ">");
        } else if (t == "G") {  // held: the press and the release
            for (const char* d : {"<KeyPress-g>", "<KeyRelease-g>", "<KeyPress-G>", "<KeyRelease-G>"})
                desenler.push_back(d);
        } else if (t.size() == 1 && std::isalpha(static_cast<unsigned char>(t[0]))) {
            desenler = {"<Key-" + harf(t, false) + ">", "<Key-" + harf(t, true) + ">"};
        } else {
            desenler.push_back("<Key-" + t + ">");
        }
        for (const std::string& d : desenler) EXPECT_FALSE(y->cagir("bind", n->pen(), d).metin().empty()) << d;
    }
}

// Ctrl+C / Ctrl+V on the selected copies: the pasted copies go to free
// places, held to the planned quantity unless the option lifts the limit;
// Ctrl+X takes the selection off, one undo step each; in a text field the
// keys stay in the field.
// A drop on a sheet of costly parts is tried on the worker of the overlap
// check, after the check running there and with its engine, under a small
// window with "İptal": the window's engine makes no shape, and the answer
// is the engine's (onto the other copy refused and put back, onto free
// space standing). Given up, the copy stays where it was. The snap after a
// push to the edge goes the same way.
TEST_F(TuvalTest, PahaliParcaBirakmasiIscide) {
    Is is_ = ornek::yildiz_isi(1200, 600.0);
    ASSERT_TRUE(arka_denetim_gerekir(is_, is_.levhalar[0]));
    ac(std::move(is_));
    n->yapisma_var.ata(false);
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
    EXPECT_EQ(n->motor->sekiller->size(), 0u);

    auto birak_dene = [&](double dx, double dy, bool iptal) {
        const auto& k = n->tv.kontur.al(*n->is_, kopya(0)).kutu;
        const Nokta a = px((k[0] + k[2]) / 2, (k[1] + k[3]) / 2);
        ASSERT_EQ(isabet(*n->is_, n->levha(), n->tv.g, n->tv.kontur, a.x, a.y), 0);
        n->tv.secili.clear();
        bekleterek([&] { surukle(a, {a.x + dx * n->tv.g.olcek, a.y - dy * n->tv.g.olcek}); }, iptal);
        // A click elsewhere, so that the next press is no double click.
        olay("<ButtonPress-1>", px(2900, 1400));
        olay("<ButtonRelease-1>", px(2900, 1400));
        ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
    };
    const struct {
        const char* ad;
        double dx, dy;
        bool iptal, tasinir;
    } durumlar[] = {
        {"onto the other copy", 500, 0, false, false},
        {"onto free space", 0, 300, false, true},
        {"given up", 0, 300, true, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        gorulen.clear();
        const Yerlesim once = kopya(0);
        birak_dene(d.dx, d.dy, d.iptal);
        EXPECT_EQ(gorulen, std::vector<std::string>{velmorak::t("İptal")});
        // The drag moves by whole pixels.
        const double px_mm = 1.0 / n->tv.g.olcek;
        EXPECT_NEAR(kopya(0).x, once.x + (d.tasinir ? d.dx : 0.0), px_mm);
        EXPECT_NEAR(kopya(0).y, once.y + (d.tasinir ? d.dy : 0.0), px_mm);
        EXPECT_TRUE(n->tv.cakisanlar.empty());
        EXPECT_EQ(n->motor->sekiller->size(), 0u);
    }

    // The snap that follows a push to the edge, a turn or a mirror, made
    // the same way.
    n->yapisma_var.ata(true);
    n->tv.secili = {0};
    gorulen.clear();
    const double x = kopya(0).x;
    bekleterek([&] { komut_calistir(*n, "_kenara_yasla", {"sol"}); }, false);
    EXPECT_EQ(gorulen, std::vector<std::string>{velmorak::t("İptal")});
    EXPECT_LT(kopya(0).x, x - 50);
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
}

// Every road that has the window's engine work on a sheet of a costly part
// has the part's placement base made on the worker first, under the
// waiting window, when the program has none made: the window's thread
// makes none itself, and the road does its work (given up, none).
TEST_F(TuvalTest, PahaliParcaninSekliniYollarIscideHazirlatir) {
    Is is_ = ornek::yildiz_isi(1200, 600.0);
    is_.parcalar[0]->adet = 6;
    auto& d = duzenleme_diyaloglari();
    d.dizi = [](NestPenceresi&, bool, double) -> std::optional<Json> {
        return Json{{"satir", 1}, {"sutun", 2}, {"ara_x", 5}, {"ara_y", 5}};
    };
    d.iskelet = [](NestPenceresi&, const Json&) -> std::optional<Json> { return Json::object(); };
    auto kopya_sayisi = [&] { return n->is_->levhalar[0].parcalar.size(); };
    const struct {
        const char* ad;
        std::function<void()> yap;
        std::function<bool()> oldu;
        bool iptal = false;
    } yollar[] = {
        {"paste", [&] { n->tv.secili = {0}; t->_kopyala(); t->_yapistir(); }, [&] { return kopya_sayisi() == 3; }},
        {"paste given up", [&] { n->tv.secili = {0}; t->_kopyala(); t->_yapistir(); },
         [&] { return kopya_sayisi() == 2; }, true},
        {"best place", [&] { n->tv.secili = {1}; t->_en_iyi_yere(); }, [&] { return kopya(1).x != 600.0; }},
        {"part on the cursor", [&] { t->_yapisik_baslat(0); }, [&] { return t->arac && t->arac->tip == "yapisik"; }},
        {"part on the cursor given up", [&] { t->_yapisik_baslat(0); }, [&] { return !t->arac; }, true},
        {"dynamic array", [&] { t->_arac_baslat("dizi_dinamik", Json{{"idx", 0}}); },
         [&] { return t->arac && t->arac->tip == "dizi_dinamik"; }},
        {"array", [&] { n->tv.secili = {0}; komut_calistir(*n, "_dizi"); }, [&] { return kopya_sayisi() == 3; }},
        {"skeleton lines", [&] { komut_calistir(*n, "_iskelet"); },
         [&] { return !n->is_->levhalar[0].iskelet.empty(); }},
        {"skeleton lines given up", [&] { komut_calistir(*n, "_iskelet"); },
         [&] { return n->is_->levhalar[0].iskelet.empty(); }, true},
    };
    for (const auto& r : yollar) {
        SCOPED_TRACE(r.ad);
        ac(is_.hafif_kopya());
        n->yapisma_var.ata(false);
        ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
        // Nothing made anywhere yet: the star's base is made where it is
        // first asked for.
        TemelDeposu::ortak().temizle();
        gorulen.clear();
        const std::size_t yapilan = TemelDeposu::bu_iplikte_yapilan();
        bekleterek(r.yap, r.iptal);
        EXPECT_EQ(gorulen, std::vector<std::string>{velmorak::t("İptal")});
        EXPECT_EQ(TemelDeposu::bu_iplikte_yapilan(), yapilan);
        EXPECT_TRUE(r.oldu());
        if (t->arac) t->_arac_bitir(true);
    }
    d = {};
}

// The check of a sheet of costly parts asked for while other work holds the
// worker (an output's check, a drop) runs once the worker is free: the marks
// follow the sheet as it is.
TEST_F(TuvalTest, PahaliLevhaDenetimiIsciBosalincaYapilir) {
    ac(ornek::yildiz_isi(1200, 150.0));
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
    EXPECT_EQ(n->tv.cakisanlar, (std::set<int>{0, 1}));
    std::promise<void> birak;
    std::shared_future<void> f = birak.get_future().share();
    ASSERT_TRUE(n->cakisma_denetcisi().calistir(*n->is_, "tut", [f](Motor&) { f.wait(); }));
    n->is_->levhalar[0].parcalar[1].x = 600.0;
    n->_degisiklik();
    birak.set_value();
    EXPECT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 60000ms));
    EXPECT_TRUE(n->tv.cakisanlar.empty());
}

TEST_F(TuvalTest, KopyalaKesYapistirSeciliParcalarla) {
    n->yapisma_var.ata(false);
    n->tv.secili = {0, 1};
    tus("c", 0x4);
    EXPECT_NE(log_metni().find("2 parça kopyalandı"), std::string::npos);
    const std::size_t geri = n->is_->_geri.size();
    tus("v", 0x4);
    auto sayi = [&] { return n->is_->levhalar[0].parcalar.size(); };
    ASSERT_EQ(sayi(), 3u);  // three planned, two placed: one more
    EXPECT_EQ(n->tv.secili, (std::set<int>{2}));
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    EXPECT_NE(log_metni().find("  1 parça yapıştırıldı."), std::string::npos) << log_metni();
    EXPECT_NE(log_metni().find("  1 parça planlanan adedi aşacağı için eklenmedi."), std::string::npos);
    tus("v", 0x4);  // all placed now: nothing, and no undo step
    EXPECT_EQ(sayi(), 3u);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    n->is_->ayarlar["secenekler"] = Json{{"kopyala_sinir", false}};
    tus("V", 0x4);  // Caps Lock: the same
    ASSERT_EQ(sayi(), 5u);
    EXPECT_EQ(n->is_->parcalar[0]->adet, 5);  // the plan follows
    EXPECT_TRUE(n->tv.cakisanlar.empty());
    n->tv.secili = {3, 4};
    tus("x", 0x4);
    EXPECT_EQ(sayi(), 3u);
    EXPECT_TRUE(n->tv.secili.empty());
    tus("z", 0x4);
    EXPECT_EQ(sayi(), 5u);
    // In a text field the field keeps Ctrl+V.
    const std::string kutu = n->alt_cubuk + ".w2";
    y->cagir("focus", "-force", kutu);
    y->pompala();
    y->cagir("event", "generate", kutu, "<KeyPress>", "-keysym", "v", "-state", 0x4);
    y->pompala();
    EXPECT_EQ(sayi(), 5u);
}

// G held turns the co-edge switch the other way; X's key repeat (release
// and press at once) keeps it so; letting go puts it back.
// A copy of a type past the largest size the engine places, pasted or sent
// to the best place: the log names the type by its size, not as a part
// with no free place on the sheet.
TEST_F(TuvalTest, CokBuyukKopyaOlcusuyleAdlanir) {
    n->is_->parca_ekle({geometriden_parca("Çubuk", "", ornek::dikdortgen(0, 0, 3000000, 10), {})});
    const int cubuk = static_cast<int>(n->is_->parcalar.size()) - 1;
    n->is_->parcalar[static_cast<std::size_t>(cubuk)]->adet = 5;
    n->is_->levhalar[0].parcalar.push_back(Yerlesim{cubuk, 0.0, false, 100, 300});
    n->motor->yenile();
    n->_tumunu_yenile();
    y->pompala();
    struct Durum {
        const char* ad;
        std::function<void()> yap;
    };
    const std::vector<Durum> tablo = {
        {"copy and paste", [&] {
             tus("c", 0x4);
             tus("v", 0x4);
         }},
        {"best free place", [&] { t->_en_iyi_yere(); }},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.ad);
        n->tv.secili = {2};
        const std::size_t once = log_metni().size() - 1;
        d.yap();
        const std::string log = log_metni().substr(once);
        EXPECT_NE(log.find("⚠ Yerleştirilebilecek ölçüden (2500000 mm) büyük olduğu için dizilmedi: Çubuk"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("levhada boş yer yok"), std::string::npos) << log;
        EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 3u);
    }
}

TEST_F(TuvalTest, GBasiliykenCoedgeTersine) {
    const bool once = n->coedge_var.al();
    tus("g");
    EXPECT_EQ(n->coedge_var.al(), !once);
    EXPECT_EQ(n->is_->ayarlar["yuva"]["coedge"], !once);
    y->cagir("event", "generate", n->tuval, "<KeyRelease>", "-keysym", "g");
    y->cagir("event", "generate", n->tuval, "<KeyPress>", "-keysym", "g");
    y->pompala();
    EXPECT_EQ(n->coedge_var.al(), !once);
    y->cagir("event", "generate", n->tuval, "<KeyRelease>", "-keysym", "g");
    EXPECT_TRUE(y->bekle([&] { return n->coedge_var.al() == once; }, velmorak::test::BEKLEME));
    EXPECT_EQ(n->is_->ayarlar["yuva"]["coedge"], once);
}

TEST_F(TuvalTest, SurukleYapisarakBirakir) {
    ASSERT_TRUE(n->yapisma_var.al());
    // Copy 1 dragged 80 mm left lands 20 mm from copy 0 and snaps against
    // it at the part gap of 5 mm.
    const std::size_t geri = n->is_->_geri.size();
    surukle(px(350, 125), px(270, 125));
    EXPECT_NEAR(kopya(1).x, 205.0, 0.6);
    EXPECT_NEAR(kopya(1).y, 100.0, 0.6);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_EQ(n->tv.secili, (std::set<int>{1}));
    EXPECT_TRUE(n->tv.cakisanlar.empty());
}

// A perforated plate of 5,000 holes: its holes are one picture on the
// canvas, tagged as its copy, so that a click redraws a few items and a
// drag moves the holes with the plate; the pictures go with their drawing
// and with the window.
TEST_F(TuvalTest, CokDelikliPlakaninDelikleriTekResim) {
    auto resimler = [&] {
        std::size_t k = 0;
        for (const std::string& ad : y->cagir("image", "names").metinler()) k += ad.find("velmorak_resim") != std::string::npos;
        return k;
    };
    const std::size_t once = resimler();
    Is is_ = ornek();
    std::vector<Nokta_listesi> delikler;
    for (int i = 0; i < 50; ++i)
        for (int j = 0; j < 100; ++j) {
            Nokta_listesi d;
            for (int k = 0; k < 8; ++k)
                d.push_back({5 + 6 * i + 1.5 * std::cos(-M_PI * k / 4), 5 + 4 * j + 1.5 * std::sin(-M_PI * k / 4)});
            delikler.push_back(d);
        }
    is_.parca_ekle({geometriden_parca("Delikli", "", ornek::dikdortgen(0, 0, 305, 405), delikler)});
    is_.parcalar[1]->adet = 1;
    is_.levhalar[0].parcalar.push_back(Yerlesim{1, 0.0, false, 500, 50});
    ac(std::move(is_));
    auto ogeler = [&](const char* tur, const std::string& etiket) {
        std::size_t k = 0;
        for (const std::string& id : y->cagir(n->tuval, "find", "withtag", etiket).metinler())
            k += y->cagir(n->tuval, "type", id).metin() == tur;
        return k;
    };
    EXPECT_EQ(ogeler("image", "p2"), 1u);
    EXPECT_EQ(ogeler("polygon", "p2"), 1u);
    EXPECT_LT(y->cagir(n->tuval, "find", "all").metinler().size(), 100u);
    EXPECT_EQ(resimler(), once + 1);
    // A press between the holes selects the plate: drawn again, one picture.
    const Nokta p = px(500 + 8, 50 + 7);
    olay("<ButtonPress-1>", p);
    y->pompala();
    EXPECT_EQ(n->tv.secili, (std::set<int>{2}));
    EXPECT_EQ(ogeler("image", "p2"), 1u);
    EXPECT_EQ(resimler(), once + 1);
    // Dragged, the picture goes with the plate's outline.
    const std::vector<std::string> p2 = y->cagir(n->tuval, "find", "withtag", "p2").metinler();
    ASSERT_EQ(p2.size(), 2u);
    const std::string resim = y->cagir(n->tuval, "type", p2[0]).metin() == "image" ? p2[0] : p2[1];
    const std::vector<std::string> a = y->cagir(n->tuval, "coords", resim).metinler();
    olay("<Motion>", {p.x + 20, p.y}, 0x100);
    y->pompala();
    const std::vector<std::string> b = y->cagir(n->tuval, "coords", resim).metinler();
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(std::stod(b[0]) - std::stod(a[0]), 20, 1e-6);
    EXPECT_EQ(b[1], a[1]);
    olay("<ButtonRelease-1>", {p.x + 20, p.y});
    y->pompala();
    n.reset();
    EXPECT_EQ(resimler(), once);
}

// Where the plan cuts after a move: every cut step must lie on a copy (its
// box grown by 2 mm for the gap and the kerf), and the shared cut steps of
// a common-edge group count as "ortak" steps.
struct PlanOzeti {
    int ortak = 0;
    std::string disarida;  // the first step cut where no copy is, if any
};
PlanOzeti plan_ozeti(const Is& is_, const Levha& l, NestPenceresi& n) {
    PlanOzeti o;
    std::vector<std::array<double, 4>> kutular;
    for (const Yerlesim& y : l.parcalar) kutular.push_back(n.motor->_gercek_kutu(y));
    for (const KonturAdimi& a : kesim_plani(is_, l).adimlar) {
        o.ortak += a.tip == "ortak";
        for (const Nokta& p : a.yol) {
            const bool ustunde = std::any_of(kutular.begin(), kutular.end(), [&](const auto& k) {
                return p.x >= k[0] - 2 && p.x <= k[2] + 2 && p.y >= k[1] - 2 && p.y <= k[3] + 2;
            });
            if (!ustunde && o.disarida.empty()) {
                std::ostringstream m;
                m << a.tip << " step of copy " << a.parca_idx << " cuts at (" << p.x << ", " << p.y << ")";
                o.disarida = m.str();
            }
        }
    }
    return o;
}

TEST_F(TuvalTest, OrtakKenarGrubuHerTasimadaParcalarlaKesilir) {
    // A 1 × 3 common-edge array of the 100 × 50 plate, made by the ribbon's
    // command, then moved every way a hand moves copies; after each the
    // plan is read back.
    const ornek::UcluOrtakDizi dizi_sorusu;
    n->is_->levhalar[0].parcalar = {Yerlesim{0, 0.0, false, 20, 20}};
    n->_degisiklik();
    n->tv.secili = {0};
    komut_calistir(*n, "_coedge_dizisi");
    ASSERT_EQ(n->is_->levhalar[0].parcalar.size(), 3u);
    ASSERT_EQ(n->is_->levhalar[0].ortak_gruplar.size(), 1u);
    const Levha dizi = n->is_->levhalar[0];
    const int ortak_adim = plan_ozeti(*n->is_, dizi, *n).ortak;
    ASSERT_GT(ortak_adim, 0);
    n->_tam_gorunum();
    y->pompala();

    const std::string kismen = "Ortak kenar grubu çözüldü (grubun bir kısmı taşındı).";
    const std::string cozuldu = "Ortak kenar grubu çözüldü.";
    struct Durum {
        const char* ad;
        std::set<int> secili;
        std::function<void()> yap;
        bool grup_kalir;
        std::string log;  // the line the move writes, if any
        double dy;        // how far copy 0 went up (below 0: not checked)
        std::size_t kopya = 3;  // copies on the sheet afterwards
    };
    auto ince = [&](const char* adim, const char* yon) {
        return [this, adim, yon] {
            n->ince_ayar_var.ata(true);
            n->hassas_var.ata(adim);
            tus(yon);
        };
    };
    auto merkez = [&](int i) {
        const auto k = n->motor->_gercek_kutu(kopya(i));
        return px((k[0] + k[2]) / 2, (k[1] + k[3]) / 2);
    };
    // Each drag starts on another copy: two presses on one spot would make
    // a double click. The snapped drag goes 20 mm right, so that the snap
    // carries the copies back to the margin.
    auto surukle_mm = [&](bool yapis, int kopya_no, double dx, double dy) {
        return [this, yapis, kopya_no, dx, dy, merkez] {
            n->yapisma_var.ata(yapis);
            const Nokta a = merkez(kopya_no);
            surukle(a, {a.x + dx * n->tv.g.olcek, a.y - dy * n->tv.g.olcek}, 0x8);  // Alt keeps the selection
        };
    };
    const std::vector<Durum> tablo = {
        {"up arrow, fine step 200", {0, 1, 2}, ince("200", "Up"), true, "", 200},
        {"right arrow, part of the group", {2}, ince("5", "Right"), false, kismen, 0},
        {"drag with snapping off", {0, 1, 2}, surukle_mm(false, 1, 0, 150), true, "", 150},
        {"drag with snapping on", {0, 1, 2}, surukle_mm(true, 2, 20, 0), false, cozuldu, -1},
        {"bar's up arrow", {0, 1, 2},
         [&] {
             n->ince_ayar_var.ata(true);
             n->hassas_var.ata("100");
             y->cagir(n->alt_cubuk + ".w3", "invoke");  // the bar's up arrow
             y->pompala();
         },
         true, "", 100},
        {"bar's 90° turn", {0, 1, 2},
         [&] {
             n->yapisma_var.ata(false);
             y->cagir(n->alt_cubuk + ".w13", "invoke");
             y->pompala();
         },
         false, cozuldu, -1},
        {"push up to the edge (arrow without fine step)", {0, 1, 2}, [&] {
             n->yapisma_var.ata(false);
             n->ince_ayar_var.ata(false);
             tus("Up");
         }, true, "", -1},
        {"push left to the edge: the copies go apart", {0, 1, 2}, [&] {
             n->yapisma_var.ata(false);
             n->ince_ayar_var.ata(false);
             tus("Left");
         }, false, cozuldu, 0},
        {"turn by key", {1}, [&] {
             n->yapisma_var.ata(false);
             tus("s");
         }, false, cozuldu, 0},
        {"mirror by key", {0, 1, 2}, [&] {
             n->yapisma_var.ata(false);
             tus("m");
         }, false, cozuldu, -1},
        {"angle reset", {0, 1, 2}, [&] { komut_calistir(*n, "_aci_sifirla"); }, false, cozuldu, -1},
        {"best free place", {0, 1, 2}, [&] { t->_en_iyi_yere(); }, false, cozuldu, -1},
        {"align to the top: nothing moves", {0, 1, 2}, [&] { komut_calistir(*n, "_hizala", {"ust"}); }, true, "", 0},
        {"align to the left: the copies stack", {0, 1, 2}, [&] { komut_calistir(*n, "_hizala", {"sol"}); }, false,
         cozuldu, 0},
        // The pasted copies are copies of their own, each at a free place;
        // the group stays with its copies.
        {"copy and paste", {0, 1, 2}, [&] {
             n->is_->parcalar[0]->adet = 6;
             tus("c", 0x4);
             tus("v", 0x4);
         }, true, "", 0, 6},
        {"cut and paste", {0, 1, 2}, [&] {
             tus("x", 0x4);
             tus("v", 0x4);
         }, false, "", -1},
    };
    for (const Durum& d : tablo) {
        SCOPED_TRACE(d.ad);
        n->is_->levhalar[0] = dizi;
        n->is_->parcalar[0]->adet = 3;
        n->yapisma_var.ata(false);
        n->tv.secili = d.secili;
        n->_degisiklik();
        y->pompala();
        const std::size_t log_once = log_metni().size() - 1;
        d.yap();
        ASSERT_TRUE(y->bekle([&] { return !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        y->bekle([] { return false; }, 400ms);  // the snap after a turn waits 350 ms
        const Levha& l = n->is_->levhalar[0];
        ASSERT_EQ(l.parcalar.size(), d.kopya);
        if (d.dy >= 0) { EXPECT_NEAR(l.parcalar[0].y - dizi.parcalar[0].y, d.dy, 1.0 / n->tv.g.olcek); }
        EXPECT_EQ(l.ortak_gruplar.size(), d.grup_kalir ? 1u : 0u);
        const PlanOzeti o = plan_ozeti(*n->is_, l, *n);
        EXPECT_EQ(o.disarida, "");
        EXPECT_EQ(o.ortak, d.grup_kalir ? ortak_adim : 0);
        const std::string log = log_metni().substr(log_once);
        if (!d.log.empty()) EXPECT_NE(log.find(d.log), std::string::npos) << log;
        else EXPECT_EQ(log.find("Ortak kenar grubu çözüldü"), std::string::npos) << log;
    }
}

// The cut path's warning reads whole at 1024 × 700, with the pointer on a
// copy of its own compensation too.
TEST_F(TuvalTest, YolUyarisiDarPenceredeButunOkunur) {
    ac(ornek::iki_levhali());
    ornek::yol_uyarisi_butun_okunur(*y, *n);
    EXPECT_NE(y->cagir(n->durum_sol, "cget", "-text").metin().find("kontur telafiyle kayboluyor, kesilmez"),
              std::string::npos);
}

TEST_F(TuvalTest, KopyaTelafisindenSonraGrupNedeniCizimSekmesinde) {
    ornek::grup_nedeni_cizim_sekmesinde(*y, *n, 0, "kopyaları tek tek kesilir.");
}

TEST_F(TuvalTest, CakisanBirakmaGeriDonerVeAdimBirakmaz) {
    n->yapisma_var.ata(false);
    // A first change, undone, leaves a redo step that the refused drop must
    // not disturb with steps of its own.
    n->tv.secili = {0};
    t->_kaydir_secili(0, 1);
    ASSERT_TRUE(n->_geri_al());
    n->tv.secili.clear();
    const std::size_t geri = n->is_->_geri.size(), ileri = n->is_->_ileri.size();
    // The fit check turns the outline red while the copy is over the other.
    olay("<ButtonPress-1>", px(350, 125));
    for (int i = 1; i <= 4; ++i) olay("<Motion>", px(350 - 45.0 * i, 130), 0x100);
    ASSERT_TRUE(y->bekle([&] { return t->tasi_denetim_sayisi > 0; }, velmorak::test::BEKLEME));
    const std::string renk = y->cagir(n->tuval, "itemcget", "tasi_renk", "-fill").metin();
    EXPECT_EQ(renk, "#EF4444");
    olay("<ButtonRelease-1>", px(170, 130));
    y->pompala();
    EXPECT_DOUBLE_EQ(kopya(1).x, 300.0);
    EXPECT_DOUBLE_EQ(kopya(1).y, 100.0);
    EXPECT_EQ(n->is_->_geri.size(), geri);
    EXPECT_EQ(n->is_->_ileri.size(), ileri);
    EXPECT_NE(log_metni().find("⚠ Parça başka parçanın üstüne veya plaka dışına bırakılamaz; eski yerine döndü."),
              std::string::npos);
    EXPECT_TRUE(y->cagir(n->tuval, "find", "withtag", "tasi_renk").liste().empty());
}

TEST_F(TuvalTest, CubuktanDoksanDerece) {
    n->yapisma_var.ata(false);
    n->tv.secili = {1};
    std::string dugme;
    for (const auto& w : y->cagir("winfo", "children", n->alt_cubuk).liste()) {
        const std::string ad = w.metin();
        if (y->cagir("winfo", "class", ad).metin() == "Button" && y->cagir(ad, "cget", "-text").metin() == "90°") {
            dugme = ad;
            break;
        }
    }
    ASSERT_FALSE(dugme.empty());
    y->cagir(dugme, "invoke");
    y->pompala();
    EXPECT_EQ(kopya(1).aci, 90.0);
    // Turned about its box centre (350, 125): the box becomes 50 × 100 there.
    const auto q = n->motor->_gercek_kutu(kopya(1));
    EXPECT_NEAR((q[0] + q[2]) / 2, 350.0, 1e-6);
    EXPECT_NEAR((q[1] + q[3]) / 2, 125.0, 1e-6);
    EXPECT_NEAR(q[2] - q[0], 50.0, 1e-6);
    EXPECT_EQ(n->is_->ayarlar["donme_acisi"], 1.0);  // a fixed angle is not stored
    // A narrow window: the bar's snapping group moves to a new row, and
    // back to the first when the window is wide again.
    auto satiri = [&] {
        const auto bilgi = y->cagir("pack", "info", t->yapisma_dugmesi).liste();
        for (std::size_t i = 0; i + 1 < bilgi.size(); ++i)
            if (bilgi[i].metin() == "-in") return bilgi[i + 1].metin();
        return std::string();
    };
    y->cagir("wm", "geometry", n->pen(), "900x700+0+0");
    EXPECT_TRUE(y->bekle([&] { return t->iki_satir; }, velmorak::test::BEKLEME));
    EXPECT_NE(satiri(), n->alt_cubuk + ".s1");
    // ... and a row still too wide goes on in the next one rather than
    // being cut off.
    y->cagir("update");
    EXPECT_EQ(tk::kirpik_metinler(*y, n->alt_cubuk), std::vector<std::string>{});
    y->cagir("wm", "geometry", n->pen(), "2400x800+0+0");
    EXPECT_TRUE(y->bekle([&] { return !t->iki_satir; }, velmorak::test::BEKLEME));
    EXPECT_EQ(satiri(), n->alt_cubuk + ".s1");
}

// Wrapped into three rows or more (Turkish in a 1024-pixel window, English
// in a 1280-pixel one), the bar keeps every control on top of its row
// frame: a click where "Yapış" is drawn reaches it and switches snapping.
// In a window 700 pixels high the log tabs stay inside it.
TEST_F(TuvalTest, DarCubuktaSonSatirinDenetimleriTiklanir) {
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    for (const auto& [dil_kodu, gen] : std::vector<std::pair<std::string, int>>{{"tr", 1024}, {"en", 1280}}) {
        if (dil_kodu == "en") {
            dil::kur("en");
            ac();
        }
        y->cagir("wm", "geometry", n->pen(), std::to_string(gen) + "x700+0+0");
        auto satir_sayisi = [&] {
            int s = 0;
            for (const auto& w : y->cagir("pack", "slaves", n->alt_cubuk).metinler()) s += y->cagir("winfo", "class", w).metin() == "Frame";
            return s;
        };
        ASSERT_TRUE(y->bekle([&] { return satir_sayisi() >= 3; }, velmorak::test::BEKLEME)) << dil_kodu << " " << satir_sayisi();
        y->cagir("update");
        // Every control shown is what lies under the pointer at its middle.
        int denetim = 0;
        for (const auto& w : y->cagir("winfo", "children", n->alt_cubuk).metinler()) {
            if (y->cagir("winfo", "class", w).metin() == "Frame" || !y->cagir("winfo", "ismapped", w).mantik()) continue;
            if (y->cagir("winfo", "width", w).tam() < 3) continue;  // a separator line
            ++denetim;
            const long long x = y->cagir("winfo", "rootx", w).tam() + y->cagir("winfo", "width", w).tam() / 2;
            const long long yy = y->cagir("winfo", "rooty", w).tam() + y->cagir("winfo", "height", w).tam() / 2;
            EXPECT_EQ(y->cagir("winfo", "containing", x, yy).metin(), w) << dil_kodu << " " << w;
        }
        EXPECT_GT(denetim, 15) << dil_kodu;
        // A click as a hand makes it, on what lies where "Yapış" is drawn.
        const std::string b = t->yapisma_dugmesi;
        const long long x = y->cagir("winfo", "rootx", b).tam() + 5, yy = y->cagir("winfo", "rooty", b).tam() + 5;
        const std::string alt = y->cagir("winfo", "containing", x, yy).metin();
        ASSERT_FALSE(alt.empty());
        const bool once = n->yapisma_var.al();
        for (const char* o : {"<Enter>", "<ButtonPress-1>", "<ButtonRelease-1>"})
            y->cagir("event", "generate", alt, o, "-x", 5, "-y", 5);
        y->pompala();
        EXPECT_NE(n->yapisma_var.al(), once) << dil_kodu;
        // The log tabs: whole inside the window.
        const std::string nb = y->cagir("winfo", "parent", n->log_cizim).metin();
        EXPECT_TRUE(y->cagir("winfo", "ismapped", nb).mantik()) << dil_kodu;
        EXPECT_LE(y->cagir("winfo", "rooty", nb).tam() + y->cagir("winfo", "height", nb).tam(),
                  y->cagir("winfo", "rooty", n->pen()).tam() + y->cagir("winfo", "height", n->pen()).tam())
            << dil_kodu;
        EXPECT_GE(y->cagir("winfo", "height", nb).tam(), 88) << dil_kodu;
    }
}

// The bar's 90° and the context menu's turn the same way: in place about the
// copy's box centre, then the snap fix (snapping on) which leaves a copy with
// room around it where it is.
TEST_F(TuvalTest, CubukVeMenuAyniDondurur) {
    ASSERT_TRUE(n->yapisma_var.al());
    auto merkez = [&] {
        const auto q = n->motor->_gercek_kutu(kopya(1));
        return Nokta{(q[0] + q[2]) / 2, (q[1] + q[3]) / 2};
    };
    std::string dugme;
    for (const auto& w : y->cagir("winfo", "children", n->alt_cubuk).liste())
        if (y->cagir("winfo", "class", w.metin()).metin() == "Button" &&
            y->cagir(w.metin(), "cget", "-text").metin() == "90°") {
            dugme = w.metin();
            break;
        }
    ASSERT_FALSE(dugme.empty());
    // A button that acts looks enabled.
    EXPECT_EQ(y->cagir(dugme, "cget", "-state").metin(), "normal");
    n->tv.secili = {1};
    y->cagir(dugme, "invoke");
    t->_sonra_duzelt();  // what the debounce timer runs
    const Yerlesim cubuk = kopya(1);
    const Nokta m1 = merkez();
    ASSERT_TRUE(n->_geri_al());
    n->tv.secili = {1};
    olay("<ButtonPress-3>", px(350, 125));
    olay("<ButtonRelease-3>", px(350, 125));
    y->pompala();
    const std::string m = t->menu();
    ASSERT_FALSE(m.empty());
    y->cagir(m, "invoke", 0);  // "90° sola döndür (S)"
    menuyu_kapat(m);
    t->_sonra_duzelt();
    EXPECT_EQ(kopya(1).aci, cubuk.aci);
    EXPECT_DOUBLE_EQ(kopya(1).x, cubuk.x);
    EXPECT_DOUBLE_EQ(kopya(1).y, cubuk.y);
    EXPECT_NEAR(m1.x, 350.0, 1e-6);
    EXPECT_NEAR(m1.y, 125.0, 1e-6);
}

TEST_F(TuvalTest, IkiNoktaOlcer) {
    komut_calistir(*n, "_mod_degistir", {"olc"});
    EXPECT_EQ(y->cagir(n->tuval, "cget", "-cursor").metin(), "crosshair");
    // Near the sheet's lower-left corner and near copy 1's lower-right
    // corner: both snap.
    olay("<ButtonPress-1>", {px(0, 0).x + 3, px(0, 0).y - 2});
    olay("<ButtonRelease-1>", {px(0, 0).x + 3, px(0, 0).y - 2});
    olay("<ButtonPress-1>", {px(400, 100).x - 2, px(400, 100).y + 2});
    olay("<ButtonRelease-1>", {px(400, 100).x - 2, px(400, 100).y + 2});
    y->pompala();
    ASSERT_EQ(n->tv.olcum.size(), 2u);
    EXPECT_EQ(n->olcum_yazisi(),
              "ÖLÇÜM: 412.31 mm   (ΔX 400.00   ΔY 100.00)   — yeni ölçüm için tıklayın, Esc ile çık");
    bool yazi = false;
    for (const auto& i : y->cagir(n->tuval, "find", "all").liste())
        if (y->cagir(n->tuval, "type", i).metin() == "text" &&
            y->cagir(n->tuval, "itemcget", i, "-text").metin().find("412.31") != std::string::npos)
            yazi = true;
    EXPECT_TRUE(yazi);
    tus("Escape");
    EXPECT_TRUE(n->tv.olcum.empty());
    EXPECT_EQ(n->tv.mod, "sec");
}

TEST_F(TuvalTest, ImlecYazilariTuvalinIcindeKalir) {
    // Beside the pointer at the canvas's right and lower edges: the text of
    // the part on the cursor and the dynamic array's count stay whole on
    // the canvas (they used to run off its right edge).
    const int W = y->cagir("winfo", "width", n->tuval).tam(), H = y->cagir("winfo", "height", n->tuval).tam();
    auto yazi_icinde = [&](const char* ne) {
        SCOPED_TRACE(ne);
        int yazi = 0;
        for (const std::string& id : y->cagir(n->tuval, "find", "withtag", "arac").metinler()) {
            if (y->cagir(n->tuval, "type", id).metin() != "text") continue;
            ++yazi;
            std::vector<int> b;
            for (const std::string& v : y->cagir(n->tuval, "bbox", id).metinler()) b.push_back(std::stoi(v));
            ASSERT_EQ(b.size(), 4u);
            EXPECT_GE(b[0], 0);
            EXPECT_GE(b[1], 0);
            EXPECT_LE(b[2], W);
            EXPECT_LE(b[3], H);
        }
        EXPECT_EQ(yazi, 1);
    };
    komut_calistir(*n, "_yapisik_baslat", {"0"});
    ASSERT_TRUE(t->arac);
    for (const Nokta p : {Nokta{W - 4.0, H / 2.0}, Nokta{W - 4.0, H - 4.0}}) {
        olay("<Motion>", p);
        y->pompala();
        yazi_icinde("part on the cursor");
    }
    tus("Escape");
    ASSERT_FALSE(t->arac);
    komut_calistir(*n, "_arac_baslat", {"dizi_dinamik", "idx", "0", "bosluk", "5"});
    ASSERT_TRUE(t->arac);
    olay("<Motion>", {W - 4.0, 10.0});
    y->pompala();
    yazi_icinde("dynamic array");
    tus("Escape");
}

TEST_F(TuvalTest, ImlectekiParcaEnYakinBosYere) {
    n->is_->ayarlar["parca_araligi"] = 0.0;
    n->motor->gerekirse_yenile();
    komut_calistir(*n, "_yapisik_baslat", {"0"});
    ASSERT_TRUE(t->arac);
    EXPECT_EQ(t->arac->tip, "yapisik");
    // Motion outside the sheet: red outline with the yellow hint.
    const Nokta dis = {px(0, 0).x - 120, px(0, 250).y};
    olay("<Motion>", dis);
    y->pompala();
    EXPECT_FALSE(y->cagir(n->tuval, "find", "withtag", "arac").liste().empty());
    const std::size_t geri = n->is_->_geri.size();
    olay("<ButtonPress-1>", dis);
    olay("<ButtonRelease-1>", dis);
    y->pompala();
    const Levha& l = n->is_->levhalar[0];
    ASSERT_EQ(l.parcalar.size(), 3u);
    const auto q = n->motor->_gercek_kutu(l.parcalar[2]);
    EXPECT_NEAR(q[0], 10.0, 0.05);
    EXPECT_NEAR(q[1], 10.0, 0.05);
    EXPECT_EQ(n->tv.secili, (std::set<int>{2}));
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    // The planned three are placed: the tool ends.
    EXPECT_FALSE(t->arac);
    EXPECT_NE(log_metni().find("Listedeki bütün parçalar dizildi."), std::string::npos);
}

TEST_F(TuvalTest, SagTikMenusuYenisindenOnceSilinir) {
    olay("<ButtonPress-3>", px(150, 125));
    olay("<ButtonRelease-3>", px(150, 125));
    y->pompala();
    const std::string ilk = t->menu();
    ASSERT_FALSE(ilk.empty());
    menuyu_kapat(ilk);
    EXPECT_EQ(n->tv.secili, (std::set<int>{0}));
    olay("<ButtonPress-3>", px(800, 400));
    olay("<ButtonRelease-3>", px(800, 400));
    y->pompala();
    EXPECT_FALSE(y->var_mi(ilk));
    EXPECT_EQ(y->cagir(t->menu(), "index", "end").tam(), 1);  // the two canvas entries
    menuyu_kapat(t->menu());
    // A right drag pans and opens no menu.
    const double ox = n->tv.g.ox;
    const std::string son = t->menu();
    olay("<ButtonPress-3>", px(800, 400));
    olay("<Motion>", {px(800, 400).x + 40, px(800, 400).y}, 0x400);
    olay("<ButtonRelease-3>", {px(800, 400).x + 40, px(800, 400).y});
    y->pompala();
    EXPECT_NEAR(n->tv.g.ox, ox + 40, 1.0);
    EXPECT_EQ(t->menu(), son);
}

TEST_F(TuvalTest, AraclarBaskaGruplaraAdlaBiter) {
    std::vector<KomutArg> bolge, artik;
    // The table is the process's: the registered commands go back at the end.
    struct GeriKoy {
        std::map<std::string, PencereKomutu> eski;
        ~GeriKoy() {
            for (auto& [ad, k] : eski) pencere_komutlari()[ad] = k;
        }
    } geri_koy{{{"_bolgeye_diz", pencere_komutlari()["_bolgeye_diz"]},
                {"_artik_ciz_bitir", pencere_komutlari()["_artik_ciz_bitir"]}}};
    pencere_komutlari()["_bolgeye_diz"] = [&](NestPenceresi&, const KomutArg& a) { bolge.push_back(a); };
    pencere_komutlari()["_artik_ciz_bitir"] = [&](NestPenceresi&, const KomutArg& a) { artik.push_back(a); };
    // Region: a drag of 3 pixels applies nothing and keeps the tool; a
    // drag from lower right to upper left gives the ordered box and ends it.
    komut_calistir(*n, "_arac_baslat", {"bolge"});
    ASSERT_TRUE(t->arac);
    EXPECT_EQ(y->cagir(n->tuval, "cget", "-cursor").metin(), "tcross");
    const Nokta a = px(700, 100);
    surukle(a, {a.x + 3, a.y});
    EXPECT_TRUE(bolge.empty());
    ASSERT_TRUE(t->arac);
    surukle(px(900, 100), px(700, 300));
    ASSERT_EQ(bolge.size(), 1u);
    ASSERT_EQ(bolge[0].size(), 4u);
    EXPECT_NEAR(std::stod(bolge[0][0]), 700, 2);
    EXPECT_NEAR(std::stod(bolge[0][1]), 100, 2);
    EXPECT_NEAR(std::stod(bolge[0][2]), 900, 2);
    EXPECT_NEAR(std::stod(bolge[0][3]), 300, 2);
    EXPECT_FALSE(t->arac);
    // Remnant path: key/value pairs as the remnant group starts it; two
    // clicks and Enter hand the points over, Escape drops them.
    komut_calistir(*n, "_arac_baslat", {"artik_ciz", "yakalama", "0", "uc", "0"});
    for (const Nokta& p : {px(500, 0), px(500, 500)}) {
        olay("<ButtonPress-1>", p);
        olay("<ButtonRelease-1>", p);
    }
    tus("Return");
    ASSERT_EQ(artik.size(), 1u);
    ASSERT_EQ(artik[0].size(), 4u);
    EXPECT_NEAR(std::stod(artik[0][3]), 500, 2);
    komut_calistir(*n, "_arac_baslat", {"artik_ciz"});
    olay("<ButtonPress-1>", px(500, 0));
    olay("<ButtonRelease-1>", px(500, 0));
    tus("Escape");
    EXPECT_EQ(artik.size(), 1u);
    EXPECT_FALSE(t->arac);
    // Dynamic array: the pointer two cells above copy 0 builds two copies.
    komut_calistir(*n, "_arac_baslat", {"dizi_dinamik", "idx", "0", "bosluk", "10"});
    olay("<Motion>", px(150, 125 + 2 * 60));
    y->pompala();
    bool yazi = false;
    for (const auto& i : y->cagir(n->tuval, "find", "withtag", "arac").liste())
        if (y->cagir(n->tuval, "type", i).metin() == "text") yazi = true;
    EXPECT_TRUE(yazi);
    const std::size_t geri = n->is_->_geri.size();
    olay("<ButtonPress-1>", px(150, 125 + 2 * 60));
    olay("<ButtonRelease-1>", px(150, 125 + 2 * 60));
    y->pompala();
    EXPECT_FALSE(t->arac);
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 4u);
    EXPECT_DOUBLE_EQ(n->is_->levhalar[0].parcalar[3].y, 220.0);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
}

TEST_F(TuvalTest, KopyaTelafisiSorusuAlanlariylaAcilir) {
    // The real question: its title, its three fields shown with the copy's
    // current values, and what is typed into them is what the copy keeps.
    n->is_->ayarlar["kerf_dis"] = 0.15;
    n->is_->ayarlar["kerf_ic"] = 0.1;
    n->tv.secili = {1};
    std::string baslik, dis_bas, mod_bas;
    std::vector<std::string> gorunen;
    tk::Zamanlayici is = y->sonra(20, [&] {
        std::string p;
        y->bekle([&] {
            for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
                if (y->cagir("winfo", "class", c).metin() == "Toplevel" &&
                    y->cagir("winfo", "exists", c + ".f.a1").tam() && y->cagir("winfo", "ismapped", c + ".f.a1").tam())
                    p = c;
            return !p.empty();
        }, velmorak::test::BEKLEME);
        if (p.empty()) {  // no fields: the question is closed, so the test fails rather than hangs
            for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
                if (y->cagir("winfo", "class", c).metin() == "Toplevel") y->cagir("destroy", c);
            return;
        }
        baslik = y->cagir("wm", "title", p).metin();
        for (const char* w : {".f.a1", ".f.a2", ".f.a3"})
            if (y->cagir("winfo", "ismapped", p + w).tam()) gorunen.push_back(w);
        dis_bas = y->cagir(p + ".f.a1", "get").metin();
        mod_bas = y->cagir(p + ".f.a3", "get").metin();
        y->cagir(p + ".f.a1", "delete", 0, "end");
        y->cagir(p + ".f.a1", "insert", 0, "0,25");
        y->cagir(p + ".f.a3", "set", "Hepsini daralt");
        y->cagir(p + ".f.dugmeler.tamam", "invoke");
    });
    komut_calistir(*n, "_ozel_telafi_ver");
    EXPECT_EQ(baslik, "Seçili parçaya telafi");
    EXPECT_EQ(gorunen, (std::vector<std::string>{".f.a1", ".f.a2", ".f.a3"}));
    EXPECT_EQ(dis_bas, "0,15");
    EXPECT_EQ(mod_bas, "İç daralt / dış genişlet");
    const Levha& l = n->is_->levhalar[0];
    ASSERT_EQ(l.telafi.count(1), 1u);
    EXPECT_EQ(l.telafi.at(1)["kerf_dis"], 0.25);
    EXPECT_EQ(l.telafi.at(1)["kerf_ic"], 0.1);
    EXPECT_EQ(l.telafi.at(1)["kerf_mod"], "Hepsini daralt");
}

TEST_F(TuvalTest, AralikKutulariVeKopyaTelafisi) {
    // The gap and margin boxes through the number parser: a text that is
    // no number, or below 0, keeps both old values with a line naming it.
    struct Durum {
        const char* aralik;
        const char* kenar;
        double ara, ken;
        const char* kutu;
        const char* satir;  // the refusal's field and text, or none
    };
    for (const Durum& d : std::vector<Durum>{{"2,5", "10mm", 2.5, 10.0, "2.5mm", nullptr},
                                           {"-3", "12", 2.5, 10.0, "2.5mm", "Parça aralığı|-3"},
                                           {"nan", "inf", 2.5, 10.0, "2.5mm", "Parça aralığı|nan"},
                                           {"12.3456789", "1O", 2.5, 10.0, "2.5mm", "Kenar payı|1O"},
                                           {"12.3456789", "12", 12.3456789, 12.0, "12.3457mm", nullptr}}) {
        SCOPED_TRACE(d.aralik);
        n->aralik_var.ata(d.aralik);
        n->kenar_var.ata(d.kenar);
        const std::size_t once = y->cagir(n->log_cizim, "get", "1.0", "end").metin().size();
        komut_calistir(*n, "_aralik_degisti");
        EXPECT_DOUBLE_EQ(n->is_->ayarlar["parca_araligi"].get<double>(), d.ara);
        EXPECT_DOUBLE_EQ(n->is_->ayarlar["kenar_payi"].get<double>(), d.ken);
        EXPECT_EQ(n->aralik_var.al(), d.kutu);
        const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin().substr(once - 1);
        if (d.satir) {
            const std::string s(d.satir), alan = s.substr(0, s.find('|')), metin = s.substr(s.find('|') + 1);
            EXPECT_NE(log.find(t_doldur("{0} alanında geçersiz sayı: {1}", {velmorak::t(alan), metin})), std::string::npos) << log;
        }
    }
    n->is_->ayarlar["parca_araligi"] = 5.0;
    n->is_->ayarlar["kenar_payi"] = 10.0;
    n->motor->gerekirse_yenile();
    // Per-copy kerf: the question answered with a negative hole value,
    // which is stored as 0; the hover line shows the copy's own values and
    // the copy menu offers to remove them.
    int sorulan = -1;
    t->telafi_sor = [&](const Json& bas, int adet) -> std::optional<Json> {
        sorulan = adet;
        EXPECT_TRUE(bas.contains("kerf_mod"));
        return Json{{"kerf_dis", 0.15}, {"kerf_ic", -0.5}, {"kerf_mod", "Hepsini genişlet"}};
    };
    n->tv.secili = {0, 1};
    komut_calistir(*n, "_ozel_telafi_ver");
    EXPECT_EQ(sorulan, 2);
    const Levha& l = n->is_->levhalar[0];
    ASSERT_EQ(l.telafi.size(), 2u);
    EXPECT_EQ(l.telafi.at(1)["kerf_dis"], 0.15);
    EXPECT_EQ(l.telafi.at(1)["kerf_ic"], 0.0);
    EXPECT_NE(log_metni().find("Seçili 2 parçaya özel telafi: dış 0.15 mm, delik 0 mm (Hepsini genişlet)."),
              std::string::npos);
    olay("<Motion>", px(150, 125));
    y->pompala();
    EXPECT_NE(y->cagir(n->durum_sag, "cget", "-text").metin().find("Özel telafi: dış 0.15 mm, delik 0 mm"),
              std::string::npos);
    olay("<ButtonPress-3>", px(150, 125));
    olay("<ButtonRelease-3>", px(150, 125));
    y->pompala();
    EXPECT_EQ(y->cagir(t->menu(), "entrycget", 14, "-label").metin(), "Seçili parçanın özel telafisini kaldır");
    menuyu_kapat(t->menu());
    komut_calistir(*n, "_ozel_telafi_kaldir");
    EXPECT_TRUE(l.telafi.empty());
    // Nothing selected: the message, no question.
    n->tv.secili.clear();
    sorulan = -1;
    komut_calistir(*n, "_ozel_telafi_ver");
    EXPECT_EQ(sorulan, -1);
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar.back(), "Önce plakada parça seçin.");
}

}  // namespace

// With a part on the cursor, the bottom bar's "Sıfırla" resets that part as
// the key "0" does; the copy selected on the sheet keeps its angle and the
// job stays unchanged.
TEST_F(TuvalTest, CubuktakiSifirlaImlectekiParcayiSifirlar) {
    std::string dugme;
    for (const auto& w : y->cagir("winfo", "children", n->alt_cubuk).liste())
        if (y->cagir("winfo", "class", w.metin()).metin() == "Button" &&
            y->cagir(w.metin(), "cget", "-text").metin() == "Sıfırla") {
            dugme = w.metin();
            break;
        }
    ASSERT_FALSE(dugme.empty());
    auto tikla = [&] {
        y->cagir("update");
        y->cagir("event", "generate", dugme, "<Enter>", "-x", 3, "-y", 3);
        y->cagir("event", "generate", dugme, "<ButtonPress-1>", "-x", 3, "-y", 3);
        y->cagir("event", "generate", dugme, "<ButtonRelease-1>", "-x", 3, "-y", 3);
        y->pompala();
    };
    for (const std::string yol : {"düğme", "tuş"}) {
        SCOPED_TRACE(yol);
        n->is_->levhalar[0].parcalar[1].aci = 20.0;
        n->is_->degisti = false;
        n->tv.secili = {1};
        komut_calistir(*n, "_yapisik_baslat", {"0"});
        ASSERT_TRUE(t->arac);
        tus("s");
        tus("m");
        ASSERT_EQ(t->arac->aci, 90.0);
        ASSERT_TRUE(t->arac->ayna);
        const std::size_t geri = n->is_->_geri.size();
        if (yol == "düğme")
            tikla();
        else
            tus("0");
        ASSERT_TRUE(t->arac);
        EXPECT_EQ(t->arac->aci, 0.0);
        EXPECT_FALSE(t->arac->ayna);
        EXPECT_EQ(kopya(1).aci, 20.0);
        EXPECT_FALSE(n->is_->degisti);
        EXPECT_EQ(n->is_->_geri.size(), geri);
        tus("Escape");
        ASSERT_FALSE(t->arac);
    }
    // Without a part on the cursor the button resets the selected copy.
    tikla();
    EXPECT_EQ(kopya(1).aci, 0.0);
    EXPECT_TRUE(n->is_->degisti);
}
