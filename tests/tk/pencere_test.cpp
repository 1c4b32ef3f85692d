// Real themed widgets driven by generated events: bindings and -command
// callbacks reach C++ with the event's fields, user text stays text, visible
// texts pass the translation choke point, the wheel router scrolls.
#include "tk_test_ortak.h"
#include "tk/eksik_kaydi.h"
#include "ortak/bekleme.h"

#include "core/errors.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmorak::tk::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class PencereTest : public TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("wm", "geometry", ".", "400x300+0+0");
    }
    // Shows the widgets and waits until the pending drawing is done.
    void goster() {
        y->guncelle_bosta();
        y->bekle([] { return false; }, 30ms);
        y->guncelle_bosta();
    }
};

// Runs the test body in a fresh empty folder, so that a command smuggled
// into a name would leave its file behind there.
class GeciciKlasor {
public:
    GeciciKlasor() {
        std::string sablon = (fs::temp_directory_path() / "velmorak-tk-XXXXXX").string();
        yol_ = mkdtemp(sablon.data());
        eski_ = fs::current_path();
        fs::current_path(yol_);
    }
    ~GeciciKlasor() {
        fs::current_path(eski_);
        std::error_code ec;
        fs::remove_all(yol_, ec);
    }
    bool bos() const { return fs::is_empty(yol_); }

private:
    fs::path yol_, eski_;
};

TEST_F(PencereTest, DugmeAgacVeTuvalUretilenOlaylarla) {
    y->cagir("toplevel", ".w");
    int tiklama = 0;
    y->cagir("ttk::button", ".w.b", "-text", "Tamam", "-command", y->geri_cagri(".w", [&] { ++tiklama; }));
    y->cagir("ttk::treeview", ".w.t", "-columns", std::vector<std::string>{"ad", "adet"}, "-height", 5);
    y->cagir("canvas", ".w.c", "-width", 200, "-height", 150, "-highlightthickness", 0);
    for (const char* w : {".w.b", ".w.t", ".w.c"}) y->cagir("pack", w, "-fill", "x");
    for (int i = 0; i < 3; ++i)
        y->cagir(".w.t", "insert", "", "end", "-id", "p" + std::to_string(i), "-text", "Parça " + std::to_string(i),
                 "-values", liste("p" + std::to_string(i), i + 1));
    std::vector<std::string> secimler;
    y->bagla(".w.t", "<<TreeviewSelect>>", [&](Olay& o) {
        secimler.push_back(o.widget + ":" + y->cagir(o.widget, "selection").metin());
    });
    std::vector<Olay> tuval;
    y->bagla(".w.c", "<Button-1>", [&](Olay& o) { tuval.push_back(o); });
    y->bagla(".w.c", "<B1-Motion>", [&](Olay& o) { tuval.push_back(o); });
    y->bagla(".w.c", "<KeyPress>", [&](Olay& o) { tuval.push_back(o); });
    goster();

    // The button: pressed and released over it by the pointer, then invoked.
    y->cagir("event", "generate", ".w.b", "<Enter>", "-x", 5, "-y", 5);
    y->cagir("event", "generate", ".w.b", "<ButtonPress-1>", "-x", 5, "-y", 5, "-warp", 1);
    y->cagir("event", "generate", ".w.b", "<ButtonRelease-1>", "-x", 5, "-y", 5);
    y->pompala();
    EXPECT_EQ(tiklama, 1);
    y->cagir(".w.b", "invoke");
    EXPECT_EQ(tiklama, 2);

    // The tree: a click on the second row selects it.
    std::vector<Nesne> kutu = y->cagir(".w.t", "bbox", "p1").liste();
    ASSERT_EQ(kutu.size(), 4u);
    long long sx = kutu[0].tam() + 5, sy = kutu[1].tam() + kutu[3].tam() / 2;
    y->cagir("event", "generate", ".w.t", "<ButtonPress-1>", "-x", sx, "-y", sy);
    y->cagir("event", "generate", ".w.t", "<ButtonRelease-1>", "-x", sx, "-y", sy);
    y->pompala();
    EXPECT_EQ(y->cagir(".w.t", "selection").metin(), "p1");
    y->cagir(".w.t", "selection", "set", "p2");
    y->pompala();
    EXPECT_EQ(secimler, (std::vector<std::string>{".w.t:p1", ".w.t:p2"}));
    EXPECT_EQ(y->cagir(".w.t", "item", "p2", "-values").liste().at(1).tam(), 3);

    // The canvas: the event's fields arrive as they were generated.
    y->cagir("event", "generate", ".w.c", "<ButtonPress-1>", "-x", 30, "-y", 40);
    y->cagir("event", "generate", ".w.c", "<B1-Motion>", "-x", 35, "-y", 47, "-state", 256);
    y->cagir("focus", "-force", ".w.c");
    y->cagir("event", "generate", ".w.c", "<KeyPress>", "-keysym", "Return");
    y->cagir("event", "generate", ".w.c", "<ButtonRelease-1>", "-x", 35, "-y", 47);
    y->pompala();
    ASSERT_EQ(tuval.size(), 3u);
    EXPECT_EQ(tuval[0].widget, ".w.c");
    EXPECT_EQ(tuval[0].x, 30);
    EXPECT_EQ(tuval[0].y, 40);
    EXPECT_EQ(tuval[0].dugme, 1);
    int kok_x = y->cagir("winfo", "rootx", ".w.c").tam(), kok_y = y->cagir("winfo", "rooty", ".w.c").tam();
    EXPECT_EQ(tuval[0].kok_x, kok_x + 30);
    EXPECT_EQ(tuval[0].kok_y, kok_y + 40);
    EXPECT_EQ(tuval[1].x, 35);
    EXPECT_EQ(tuval[1].y, 47);
    EXPECT_TRUE(tuval[1].durum & 256);
    EXPECT_EQ(tuval[2].tus, "Return");
    int genislik = 0, yukseklik = 0;
    y->bagla(".w.c", "<Configure>", [&](Olay& o) {
        genislik = o.genislik;
        yukseklik = o.yukseklik;
    });
    y->cagir(".w.c", "configure", "-width", 180, "-height", 120);
    goster();
    EXPECT_EQ(yukseklik, 120);
    EXPECT_GT(genislik, 0);

    // Olay::kes stops the class binding behind the widget's own.
    int sinif = 0;
    y->bagla("Canvas", "<Button-3>", [&](Olay&) { ++sinif; });
    y->bagla(".w.c", "<Button-3>", [](Olay& o) { o.kes = o.x > 100; });
    y->cagir("event", "generate", ".w.c", "<Button-3>", "-x", 10, "-y", 10);
    y->cagir("event", "generate", ".w.c", "<Button-3>", "-x", 150, "-y", 10);
    y->pompala();
    EXPECT_EQ(sinif, 1);

    // Closing the window drops its callbacks.
    Nesne onek = y->cagir(".w.b", "cget", "-command");
    std::string ad = onek.liste().at(0).metin();
    y->cagir("destroy", ".w");
    EXPECT_FALSE(komut_var(ad));
}

TEST_F(PencereTest, KullaniciMetniHarfiHarfineKalir) {
    GeciciKlasor klasor;
    y->cagir("set", "::x", "GENİŞLETİLDİ");
    const std::vector<std::string> adlar = {
        "a [exec touch pwned] $x;y",
        "a [exec touch pwned] $x;y {z",
        "}{ \\ \" ; [exec touch pwned2] $::x %W %x",
        "çizim ŞEKİL ığü.dxf",
        "",
    };
    std::vector<std::string> gelenler;
    std::vector<std::string> olay_verileri;
    y->cagir("ttk::treeview", ".t", "-columns", std::vector<std::string>{"ad"});
    y->bagla(".", "<<Ad>>", [&](Olay& o) { olay_verileri.push_back(o.ayrinti); });
    for (std::size_t i = 0; i < adlar.size(); ++i) {
        const std::string& ad = adlar[i];
        std::string l = ".l" + std::to_string(i), b = ".b" + std::to_string(i);
        y->cagir("ttk::label", l, "-text", ad);
        EXPECT_EQ(y->cagir(l, "cget", "-text").metin(), ad);
        y->cagir(".t", "insert", "", "end", "-id", "r" + std::to_string(i), "-text", ad, "-values", liste(ad));
        EXPECT_EQ(y->cagir(".t", "item", "r" + std::to_string(i), "-values").metinler(),
                  std::vector<std::string>{ad});
        EXPECT_EQ(y->cagir(".t", "item", "r" + std::to_string(i), "-text").metin(), ad);
        y->cagir("wm", "title", ".", ad);
        EXPECT_EQ(y->cagir("wm", "title", ".").metin(), ad);
        y->cagir("ttk::button", b, "-command",
                 y->geri_cagri(b, [&](const Argumanlar& a) { gelenler.push_back(a[0]); }, ad));
        y->cagir(b, "invoke");
        y->cagir("event", "generate", ".", "<<Ad>>", "-data", ad);
        auto metin = y->degisken<std::string>(ad);
        y->cagir("ttk::entry", ".e" + std::to_string(i), "-textvariable", metin);
        EXPECT_EQ(y->cagir(".e" + std::to_string(i), "get").metin(), ad);
    }
    y->pompala();
    EXPECT_EQ(gelenler, adlar);
    EXPECT_EQ(olay_verileri, adlar);
    EXPECT_TRUE(klasor.bos());
    EXPECT_EQ(y->cagir("set", "::x").metin(), "GENİŞLETİLDİ");
}

TEST_F(PencereTest, GorunenMetinlerCeviridenGecer) {
    const std::map<std::string, std::string> tablo = {
        {"Tamam", "OK"}, {"Dosya", "File"}, {"Kaydet", "Save"}, {"Uyarı", "Warning"}, {"Çizimler", "Drawings"}};
    t_kur([tablo](std::string_view s) {
        auto it = tablo.find(std::string(s));
        return it == tablo.end() ? std::string(s) : it->second;
    });
    y->cagir("ttk::label", ".l", "-text", "Tamam");
    EXPECT_EQ(y->cagir(".l", "cget", "-text").metin(), "OK");
    y->cagir(".l", "configure", "-text", "Dosya");
    EXPECT_EQ(y->cagir(".l", "cget", "-text").metin(), "File");
    y->cagir(".l", "configure", "-text", Ham{"Tamam"});
    EXPECT_EQ(y->cagir(".l", "cget", "-text").metin(), "Tamam");
    y->cagir("wm", "title", ".", "Uyarı");
    EXPECT_EQ(y->cagir("wm", "title", ".").metin(), "Warning");

    // A combobox shows the translations and gives the values back as given.
    y->cagir("ttk::combobox", ".cb", "-values", std::vector<std::string>{"Tamam", "Dosya", "başka"});
    EXPECT_EQ(y->betik(".cb cget -values").metinler(), (std::vector<std::string>{"OK", "File", "başka"}));
    EXPECT_EQ(y->cagir(".cb", "cget", "-values").metinler(), (std::vector<std::string>{"Tamam", "Dosya", "başka"}));
    y->cagir(".cb", "configure", "-values", std::vector<std::string>{"Kaydet"});
    EXPECT_EQ(y->betik(".cb cget -values").metinler(), (std::vector<std::string>{"Save"}));
    EXPECT_EQ(y->cagir(".cb", "cget", "-values").metinler(), (std::vector<std::string>{"Kaydet"}));

    y->cagir("menu", ".m", "-tearoff", 0);
    y->cagir(".m", "add", "command", "-label", "Kaydet");
    y->cagir(".m", "insert", 0, "command", "-label", "Dosya");
    EXPECT_EQ(y->cagir(".m", "entrycget", 0, "-label").metin(), "File");
    EXPECT_EQ(y->cagir(".m", "entrycget", 1, "-label").metin(), "Save");

    y->cagir("ttk::notebook", ".nb");
    y->cagir("ttk::frame", ".nb.f");
    y->cagir(".nb", "add", ".nb.f", "-text", "Çizimler");
    EXPECT_EQ(y->cagir(".nb", "tab", 0, "-text").metin(), "Drawings");

    // Content is not a label: tree values, list box rows, entry text.
    y->cagir("ttk::treeview", ".t", "-columns", std::vector<std::string>{"a"});
    y->cagir(".t", "heading", "#0", "-text", "Dosya");
    EXPECT_EQ(y->cagir(".t", "heading", "#0", "-text").metin(), "File");
    y->cagir(".t", "insert", "", "end", "-id", "r", "-text", "Kaydet", "-values", liste("Tamam"));
    EXPECT_EQ(y->cagir(".t", "item", "r", "-values").metinler(), std::vector<std::string>{"Tamam"});
    y->cagir("listbox", ".lb");
    y->cagir(".lb", "insert", "end", "-text", "Tamam");
    EXPECT_EQ(y->cagir(".lb", "get", 0, "end").metinler(), (std::vector<std::string>{"-text", "Tamam"}));
    y->cagir("ttk::entry", ".e");
    y->cagir(".e", "insert", 0, "Tamam");
    EXPECT_EQ(y->cagir(".e", "get").metin(), "Tamam");

    // Message boxes and file dialogs, seen through stand-ins for the modal
    // commands.
    std::vector<std::string> kutu;
    Komut mesaj = y->komut("::tk_messageBox", [&](const Argumanlar& a) { kutu = a.metinler(); });
    y->cagir("tk_messageBox", "-title", "Uyarı", "-message", "Kaydet", "-detail", "Dosya", "-type", "ok");
    EXPECT_EQ(kutu, (std::vector<std::string>{"-title", "Warning", "-message", "Save", "-detail", "File", "-type",
                                              "ok"}));
    std::vector<Nesne> turler;
    Komut ac = y->komut("::tk_getOpenFile", [&](const Argumanlar& a) { turler = a.nesne(3).liste(); });
    y->cagir("tk_getOpenFile", "-title", "Dosya", "-filetypes",
             liste(liste("Çizimler", std::vector<std::string>{".dxf", ".DXF"}), liste("Tamam", "*")));
    ASSERT_EQ(turler.size(), 2u);
    EXPECT_EQ(turler[0].liste().at(0).metin(), "Drawings");
    EXPECT_EQ(turler[0].liste().at(1).metinler(), (std::vector<std::string>{".dxf", ".DXF"}));
    EXPECT_EQ(turler[1].liste().at(0).metin(), "OK");

    // Windows font names become the installed ones.
    y->cagir("ttk::label", ".f", "-font", liste("Segoe UI", 10, "bold"));
    EXPECT_EQ(y->cagir(".f", "cget", "-font").metinler(), (std::vector<std::string>{"DejaVu Sans", "10", "bold"}));
    y->cagir("font", "create", "VelmorakSabit", "-family", "Consolas", "-size", 9);
    EXPECT_EQ(y->cagir("font", "configure", "VelmorakSabit", "-family").metin(), "DejaVu Sans Mono");
}

// The check at the door judges what a label shows through its variable
// each time the variable is set, and a tooltip when it is made: neither
// passes a widget option the door sees when it is shown.
TEST_F(PencereTest, KapiDegiskenVeIpucuMetinleriniYargilar) {
    if (kapi_denetimi_acik()) GTEST_SKIP() << "the English run's own judge is set";
    kapi_bulgularini_temizle();
    kapi_denetimi_kur([](std::string_view m) {
        return std::string(m).find("ğ") != std::string::npos ? std::vector<std::string>{std::string(m)}
                                                             : std::vector<std::string>{};
    });
    auto metinler = [] {
        std::vector<std::pair<std::string, std::string>> r;
        for (const KapiBulgusu& b : kapi_bulgulari()) r.emplace_back(b.metin, b.nerede);
        return r;
    };
    y->cagir("set", "gosterilen", "ilk");
    y->cagir("ttk::label", ".d", "-textvariable", "gosterilen");
    EXPECT_TRUE(metinler().empty());
    y->cagir("set", "gosterilen", "Değer");
    y->cagir("ttk::entry", ".e", "-textvariable", "yazilan");
    y->cagir("set", "yazilan", "Yağ");  // an entry's text is the user's
    ipucu_kaydet(".d", "Öğe ipucu");
    const auto m = metinler();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0], (std::pair<std::string, std::string>{"Değer", "-textvariable gosterilen"}));
    EXPECT_EQ(m[1], (std::pair<std::string, std::string>{"Öğe ipucu", "tooltip .d"}));
    kapi_denetimi_kur({});
    kapi_bulgularini_temizle();
}

TEST_F(PencereTest, TekerlekYonlendirici) {
    // A scrollable canvas with the default action, a frame with its own
    // handler and a child label, a tree that scrolls itself.
    y->cagir("canvas", ".c", "-width", 200, "-height", 100, "-scrollregion", liste(0, 0, 200, 2000),
             "-yscrollincrement", 10);
    y->cagir("ttk::frame", ".f", "-width", 200, "-height", 60);
    y->cagir("ttk::label", ".f.l", "-text", "etiket");
    y->cagir("ttk::treeview", ".t", "-height", 3);
    y->cagir("ttk::label", ".bos", "-text", "kayıtsız");
    for (int i = 0; i < 40; ++i) y->cagir(".t", "insert", "", "end", "-text", i);
    y->cagir("pack", ".c", ".f", ".t", ".bos");
    y->cagir("place", ".f.l", "-x", 5, "-y", 5);
    std::vector<TekerlekOlayi> cerceve, agac;
    y->tekerlek_kaydet(".c");
    y->tekerlek_kaydet(".f", [&](const TekerlekOlayi& t) { cerceve.push_back(t); });
    y->tekerlek_kaydet(".t", [&](const TekerlekOlayi& t) { agac.push_back(t); });
    EXPECT_THROW(y->tekerlek_kaydet(".yok"), TkHatasi);
    goster();

    auto uret = [&](const char* w, const char* dizi, int delta = 0) {
        if (delta)
            y->cagir("event", "generate", w, dizi, "-x", 10, "-y", 10, "-delta", delta);
        else
            y->cagir("event", "generate", w, dizi, "-x", 10, "-y", 10);
        y->pompala();
    };
    auto ust = [&] { return y->cagir(".c", "yview").liste().at(0).ondalik(); };
    uret(".c", "<Button-5>");
    double bir = ust();
    EXPECT_GT(bir, 0.0);
    uret(".c", "<Button-5>");
    EXPECT_NEAR(ust(), 2 * bir, 1e-9);  // one notch each
    uret(".c", "<MouseWheel>", 240);
    EXPECT_NEAR(ust(), 0.0, 1e-9);

    uret(".f.l", "<Button-5>");
    uret(".f.l", "<Shift-Button-4>");
    uret(".f", "<MouseWheel>", -120);
    uret(".f", "<MouseWheel>", 30);  // a fine-grained wheel still moves one step
    ASSERT_EQ(cerceve.size(), 4u);
    EXPECT_EQ(cerceve[0].adim, 1);
    EXPECT_FALSE(cerceve[0].yatay);
    EXPECT_EQ(cerceve[0].olay.widget, ".f.l");
    EXPECT_EQ(cerceve[0].olay.delta, -120);  // X11 buttons as the wheel's notches
    EXPECT_EQ(cerceve[1].adim, -1);
    EXPECT_TRUE(cerceve[1].yatay);
    EXPECT_EQ(cerceve[1].olay.delta, 120);
    EXPECT_EQ(cerceve[2].adim, 1);
    EXPECT_EQ(cerceve[3].adim, -1);

    // The tree's own class binding does not scroll it a second time.
    std::string once = y->cagir(".t", "yview").metin();
    uret(".t", "<Button-5>");
    EXPECT_EQ(agac.size(), 1u);
    EXPECT_EQ(y->cagir(".t", "yview").metin(), once);

    uret(".bos", "<Button-5>");
    EXPECT_EQ(cerceve.size(), 4u);
    EXPECT_EQ(agac.size(), 1u);

    // A destroyed target is forgotten; a new widget of the same name is not
    // registered.
    y->cagir("destroy", ".f");
    y->cagir("ttk::frame", ".f", "-width", 200, "-height", 60);
    y->cagir("pack", ".f");
    goster();
    uret(".f", "<Button-5>");
    EXPECT_EQ(cerceve.size(), 4u);
}

TEST_F(PencereTest, MaximizeVeAnaDongu) {
    y->cagir("toplevel", ".w");
    EXPECT_NO_THROW(maximize(*y, ".w"));
    EXPECT_THROW(maximize(*y, ".yok"), TkHatasi);
    // The loop ends when the main window is closed, from an idle callback
    // as DEPENDENCIES advises, so that late background errors still arrive.
    y->sonra(30, [&] { y->bosta([&] { y->cagir("destroy", "."); }).birak(); }).birak();
    y->ana_dongu();
    EXPECT_THROW(y->cagir("winfo", "exists", ".w").mantik(), TkHatasi);
}

}  // namespace
}  // namespace velmorak::tk::test

namespace velmorak::tk::test {
namespace {

// Tab through a pane that scrolls (a frame held in a canvas with a scroll
// command, built as every window builds one) and back with Shift+Tab: each
// field the keyboard lands on is whole inside the pane's visible part, in
// a short pane and in a taller one; a field clicked half out of sight
// comes whole into view too.
TEST_F(PencereTest, OdakKayanBolmedeGorunurKalir) {
    for (const int boy : {120, 260}) {
        SCOPED_TRACE(boy);
        y->cagir("toplevel", ".k");
        y->cagir("canvas", ".k.c", "-height", boy, "-width", 200, "-highlightthickness", 0, "-yscrollcommand",
                 liste(".k.s", "set"));
        y->cagir("ttk::scrollbar", ".k.s", "-command", liste(".k.c", "yview"));
        y->cagir("pack", ".k.s", "-side", "right", "-fill", "y");
        y->cagir("pack", ".k.c", "-side", "left", "-fill", "both", "-expand", 1);
        y->cagir("ttk::frame", ".k.c.ic");
        y->cagir(".k.c", "create", "window", 0, 0, "-anchor", "nw", "-window", ".k.c.ic");
        for (int i = 0; i < 40; ++i) {
            const std::string e = ".k.c.ic.e" + std::to_string(i);
            y->cagir("ttk::entry", e);
            y->cagir("grid", e, "-row", i, "-column", 0);
        }
        y->cagir("update");
        y->cagir(".k.c", "configure", "-scrollregion", y->cagir(".k.c", "bbox", "all"));
        y->cagir("update");
        auto gorunur = [&](const std::string& w) {
            const long long ust = y->cagir("winfo", "rooty", w).tam() - y->cagir("winfo", "rooty", ".k.c").tam();
            const long long alt = ust + y->cagir("winfo", "height", w).tam();
            return ust >= 0 && alt <= y->cagir("winfo", "height", ".k.c").tam();
        };
        auto odakta = [&](const std::string& w) {
            return y->bekle([&] { return y->cagir("focus").metin() == w; }, velmorak::test::BEKLEME);
        };
        y->cagir("focus", "-force", ".k.c.ic.e0");
        ASSERT_TRUE(odakta(".k.c.ic.e0"));
        auto tab = [&](const char* sira) {
            const std::string f = y->cagir("focus").metin();
            y->cagir("event", "generate", f, sira);
            y->cagir("update");
        };
        for (int i = 1; i < 40; ++i) {
            tab("<Tab>");
            const std::string e = ".k.c.ic.e" + std::to_string(i);
            ASSERT_TRUE(odakta(e)) << y->cagir("focus").metin();
            EXPECT_TRUE(gorunur(e)) << e;
        }
        for (int i = 38; i >= 0; --i) {
            tab("<Shift-Tab>");
            const std::string e = ".k.c.ic.e" + std::to_string(i);
            ASSERT_TRUE(odakta(e)) << y->cagir("focus").metin();
            EXPECT_TRUE(gorunur(e)) << e;
        }
        // A click on a field half out of sight.
        y->cagir(".k.c", "yview", "moveto", 0);
        y->cagir("update");
        const int yari = static_cast<int>(y->cagir("winfo", "height", ".k.c").tam()) /
                         static_cast<int>(y->cagir("winfo", "height", ".k.c.ic.e0").tam());
        const std::string kismi = ".k.c.ic.e" + std::to_string(yari);
        y->cagir("focus", "-force", kismi);
        ASSERT_TRUE(odakta(kismi));
        y->cagir("update");
        EXPECT_TRUE(gorunur(kismi)) << kismi;
        y->cagir("destroy", ".k");
    }
}

}  // namespace
}  // namespace velmorak::tk::test
