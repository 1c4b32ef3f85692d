// The language layer on real windows: English on the screen, Turkish in the
// program's hands.
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmorak::dil {
namespace {

using namespace std::chrono_literals;

class DilPenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    }
    void ac(const char* kod) {
        kur(kod);
        y = std::make_unique<tk::Yorumlayici>();
    }
    void TearDown() override {
        y.reset();
        tk::hata_isleyici_kur({});
        detail::sifirla();
    }
    // What the box shows, as Tk itself answers (not through the layer).
    std::string gorunen(const char* kutu) { return y->betik(std::string(kutu) + " get").metin(); }
    // A message box of the given title, closed as soon as it shows; returns
    // the title Tk gave its window.
    std::string mesaj_basligi(const char* baslik) {
        std::string goruldu;
        std::function<void()> bak;
        tk::Zamanlayici z;
        bak = [&] {
            if (y->var_mi(".__tk__messagebox") && y->cagir("winfo", "viewable", ".__tk__messagebox").mantik()) {
                goruldu = y->cagir("wm", "title", ".__tk__messagebox").metin();
                y->cagir(".__tk__messagebox.ok", "invoke");
            } else {
                z = y->sonra(10, bak);
            }
        };
        z = y->sonra(10, bak);
        y->cagir("tk_messageBox", "-title", baslik, "-message", "Kaydedilemedi:\nx.nest", "-type", "ok");
        return goruldu;
    }
    // Runs `cagri` (a modal Tk dialog); once `pencere` shows, reads the
    // -text of each of `parcalar` (paths under it) and closes it with its
    // `kapat` button. Returns the texts, the window's title last.
    std::vector<std::string> diyalog_metinleri(const std::string& pencere, const std::vector<std::string>& parcalar,
                                               const std::string& kapat, const std::function<void()>& cagri) {
        std::vector<std::string> r;
        std::function<void()> bak;
        tk::Zamanlayici z;
        bak = [&] {
            if (y->var_mi(pencere) && y->cagir("winfo", "viewable", pencere).mantik()) {
                for (const std::string& p : parcalar) r.push_back(y->betik(pencere + p + " cget -text").metin());
                r.push_back(y->betik("wm title " + pencere).metin());
                y->cagir(pencere + kapat, "invoke");
            } else {
                z = y->sonra(10, bak);
            }
        };
        z = y->sonra(10, bak);
        cagri();
        return r;
    }
    std::unique_ptr<tk::Yorumlayici> y;
};

TEST_F(DilPenceresi, IngilizceGorunurTurkceSaklanir) {
    ac("en");
    y->cagir("ttk::button", ".b", "-text", "Kaydet");
    y->cagir("label", ".l", "-text", 5);
    y->cagir("wm", "title", ".", "Dışa aktar");
    EXPECT_EQ(y->cagir(".b", "cget", "-text").metin(), "Save");
    EXPECT_EQ(y->cagir(".l", "cget", "-text").metin(), "5");
    EXPECT_EQ(y->cagir("wm", "title", ".").metin(), "Export");
    y->cagir(".b", "configure", "-text", tk::Ham{"Kaydet"});
    EXPECT_EQ(y->cagir(".b", "cget", "-text").metin(), "Kaydet");
    EXPECT_EQ(mesaj_basligi("Hata"), "Error");

    // A bound box: English shown, Turkish in the variable and from get.
    auto v = y->degisken<std::string>("Sağ alt");
    y->cagir("ttk::combobox", ".c", "-values", std::vector<std::string>{"Sol alt", "Sağ alt", "Sol üst"},
             "-textvariable", v, "-state", "readonly");
    y->cagir("pack", ".b", ".c");
    EXPECT_EQ(gorunen(".c"), "Bottom right");
    EXPECT_EQ(v.al(), "Sağ alt");  // nothing written at creation
    EXPECT_EQ(y->cagir(".c", "get").metin(), "Sağ alt");
    EXPECT_EQ(y->betik(".c cget -values").metinler(), (std::vector<std::string>{"Bottom left", "Bottom right", "Top left"}));
    EXPECT_EQ(y->cagir(".c", "cget", "-values").metinler(), (std::vector<std::string>{"Sol alt", "Sağ alt", "Sol üst"}));
    // a pick in the list (Tk's own path) stores the Turkish value
    y->betik(".c current 2");
    EXPECT_EQ(v.al(), "Sol üst");
    EXPECT_EQ(gorunen(".c"), "Top left");
    // the program writes the variable; the box follows
    v.ata("Sol alt");
    EXPECT_EQ(gorunen(".c"), "Bottom left");
    v.ata("Bilinmeyen");
    EXPECT_EQ(gorunen(".c"), "Bilinmeyen");
    EXPECT_EQ(v.al(), "Bilinmeyen");
    y->cagir(".c", "set", "Sağ alt");
    EXPECT_EQ(gorunen(".c"), "Bottom right");
    EXPECT_EQ(v.al(), "Sağ alt");
    // new values replace both lists
    y->cagir(".c", "configure", "-values", std::vector<std::string>{"Bugün", "Dün"});
    EXPECT_EQ(y->betik(".c cget -values").metinler(), (std::vector<std::string>{"Today", "Yesterday"}));
    y->betik(".c current 1");
    EXPECT_EQ(v.al(), "Dün");

    // A second box on the same variable shows every change.
    y->cagir("ttk::combobox", ".c2", "-values", std::vector<std::string>{"Dün", "Bugün"}, "-textvariable", v);
    EXPECT_EQ(gorunen(".c2"), "Yesterday");
    y->betik(".c current 0");
    EXPECT_EQ(gorunen(".c2"), "Today");
    EXPECT_EQ(v.al(), "Bugün");

    // A box without a variable translates on get and set.
    y->cagir("ttk::combobox", ".d", "-values", std::vector<std::string>{"Kaydet", "Sil"});
    y->cagir(".d", "set", "Sil");
    EXPECT_EQ(gorunen(".d"), "Delete");
    EXPECT_EQ(y->cagir(".d", "get").metin(), "Sil");

    // Values with nothing to translate: the toolkit's own box for life.
    y->cagir("ttk::combobox", ".e", "-values", std::vector<std::string>{"1", "2"});
    y->cagir(".e", "configure", "-values", std::vector<std::string>{"Kaydet"});
    EXPECT_EQ(y->betik(".e cget -values").metin(), "Kaydet");
    y->cagir(".e", "set", "Kaydet");
    EXPECT_EQ(y->cagir(".e", "get").metin(), "Kaydet");

    // A typed value in a box that also takes typing is the user's word: shown
    // and given back as typed, even when the table has a row for it; only a
    // value of the box's own list is shown in English.
    auto malzeme = y->degisken<std::string>("Kaydet");
    y->cagir("ttk::combobox", ".m", "-values", std::vector<std::string>{"DKP", "Paslanmaz"}, "-textvariable", malzeme);
    EXPECT_EQ(gorunen(".m"), "Kaydet");
    EXPECT_EQ(y->cagir(".m", "get").metin(), "Kaydet");
    EXPECT_EQ(malzeme.al(), "Kaydet");
    for (const char* yazilan : {"Flanş", "Tamam", "Plaka"}) {
        malzeme.ata(yazilan);
        EXPECT_EQ(gorunen(".m"), yazilan);
        y->cagir(".m", "set", yazilan);
        EXPECT_EQ(gorunen(".m"), yazilan);
        EXPECT_EQ(y->cagir(".m", "get").metin(), yazilan);
    }
    malzeme.ata("Paslanmaz");
    EXPECT_EQ(gorunen(".m"), "Stainless");
    y->betik(".m set Stainless");  // typed as the list shows it: the listed value
    EXPECT_EQ(malzeme.al(), "Paslanmaz");
    y->betik(".m set Giriş");  // typed into the box
    EXPECT_EQ(malzeme.al(), "Giriş");
    EXPECT_EQ(gorunen(".m"), "Giriş");
    y->cagir("destroy", ".m");

    // A destroyed box lets go of the variable.
    y->cagir("destroy", ".c", ".c2");
    v.ata("Sağ üst");
    EXPECT_EQ(v.al(), "Sağ üst");
    y->cagir("destroy", ".b", ".d", ".e", ".l");
}

TEST_F(DilPenceresi, TurkceDokunulmaz) {
    ac("tr");
    y->cagir("ttk::button", ".b", "-text", "Kaydet");
    y->cagir("wm", "title", ".", "Dışa aktar");
    auto v = y->degisken<std::string>("Sağ alt");
    y->cagir("ttk::combobox", ".c", "-values", std::vector<std::string>{"Sol alt", "Sağ alt"}, "-textvariable", v);
    EXPECT_EQ(y->cagir(".b", "cget", "-text").metin(), "Kaydet");
    EXPECT_EQ(y->cagir("wm", "title", ".").metin(), "Dışa aktar");
    EXPECT_EQ(gorunen(".c"), "Sağ alt");
    EXPECT_EQ(y->betik(".c cget -textvariable").metin(), v.ad());
    EXPECT_EQ(mesaj_basligi("Hata"), "Hata");
    EXPECT_EQ(detail::onbellek_boyu(), 0u);
    y->cagir("destroy", ".b", ".c");
}

// Tk's own message box and file and folder dialogs speak the program's
// language, buttons and captions alike; none mixes the two.
TEST_F(DilPenceresi, TkDiyaloglariTekDilde) {
    struct Durum {
        const char* dil;
        std::vector<std::string> mesaj, kaydet, klasor;
    };
    const Durum durumlar[] = {
        {"tr",
         {"Evet", "Hayır", "İptal", "Kaydet"},
         {"Klasör:", "Dosya adı:", "Dosya türü:", "Kaydet", "İptal", "Farklı kaydet"},
         {"Seçim:", "Tamam", "İptal", "Klasör seçin"}},
        {"en",
         {"Yes", "No", "Cancel", "Save"},
         {"Directory:", "File name:", "Files of type:", "Save", "Cancel", "Save As"},
         {"Selection:", "OK", "Cancel", "Choose Directory"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.dil);
        ac(d.dil);
        EXPECT_EQ(diyalog_metinleri(".__tk__messagebox", {".yes", ".no", ".cancel"}, ".cancel",
                                    [&] {
                                        y->cagir("tk_messageBox", "-title", "Kaydet", "-message", "x.nest",
                                                 "-type", "yesnocancel", "-icon", "question");
                                    }),
                  d.mesaj);
        EXPECT_EQ(diyalog_metinleri(".__tk_filedialog",
                                    {".contents.f1.lab", ".contents.f2.lab", ".contents.f2.lab2", ".contents.f2.ok",
                                     ".contents.f2.cancel"},
                                    ".contents.f2.cancel",
                                    [&] {
                                        y->cagir("tk_getSaveFile", "-initialdir", "/",
                                                 "-filetypes", tk::liste(tk::liste("DXF", ".dxf")));
                                    }),
                  d.kaydet);
        EXPECT_EQ(diyalog_metinleri(".__tk_choosedir", {".contents.f2.lab", ".contents.f2.ok", ".contents.f2.cancel"},
                                    ".contents.f2.cancel",
                                    [&] { y->cagir("tk_chooseDirectory", "-initialdir", "/"); }),
                  d.klasor);
        y.reset();
        detail::sifirla();
    }
}

}  // namespace
}  // namespace velmorak::dil
