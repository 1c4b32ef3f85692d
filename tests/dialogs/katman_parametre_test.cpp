// The layer parameter window and one layer tab on a real interpreter: tabs
// by the used layers and layer numbers, the hint line, the result of OK and
// the stored machine profile; on a tab the peak power in watts, the piercing
// steps and time per hole, the film and cooling sub-tabs, the top row's
// library lookup and the record handed in staying unchanged.
#include "ortak/kutu_kaydi.h"
#include "cam/parametre.h"
#include "core/files.h"
#include "dialogs/katman_parametre.h"
#include "gui_ortak.h"
#include "system/gunluk.h"
#include "system/pencere_konum.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"
#include "ortak/bekleme.h"
#include "ortak/pencere_kosucusu.h"

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

#include <spdlog/sinks/ostream_sink.h>

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

class KatmanTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        klasor = std::filesystem::temp_directory_path() / ("velmorak_h30_katman_" + std::to_string(::getpid()));
        std::filesystem::remove_all(klasor);
        std::filesystem::create_directories(klasor);
        kut = std::make_unique<Kutuphane>(klasor / "parametre_kutuphanesi.json");
        y->cagir("toplevel", ".p");
    }
    void TearDown() override {
        if (eski_kutular) parametre_kutulari() = *eski_kutular;
        if (y) {
            sekme.reset();
            if (y->var_mi(".p")) y->cagir("destroy", ".p");
            std::filesystem::remove_all(klasor);
        }
        DiyalogTest::TearDown();
    }
    // The message boxes' kinds and texts (translated) from here on, into
    // kutular; the boxes as they were come back when the test ends.
    void reddi_topla() {
        eski_kutular = parametre_kutulari();
        parametre_kutulari().mesaj = [this](tk::Yorumlayici&, const std::string&, const std::string& tur,
                                            const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            kutular.push_back(tur + "|" + t(metin));
        };
    }
    std::optional<ParametreKutulari> eski_kutular;
    std::vector<std::string> kutular;
    std::string durum() { return y->cagir(sekme->durum_lbl, "cget", "-text").metin(); }
    std::vector<std::string> alt_sekmeler() {
        std::vector<std::string> s;
        for (const auto& w : y->cagir(sekme->nb, "tabs").metinler())
            s.push_back(y->cagir(sekme->nb, "tab", w, "-text").metin());
        return s;
    }

    std::filesystem::path klasor;
    std::unique_ptr<Kutuphane> kut;
    std::unique_ptr<KatmanSekmesi> sekme;
    Json makine = VARSAYILAN_MAKINE;
};

}  // namespace

TEST_F(KatmanTest, PencereSekmeleriIpucuVeSonuc) {
    Json tabaka = bos_parametre("Film");
    Json katmanlar{{"tabaka", tabaka}, {"isaretleme", nullptr}, {"baska", 5}};
    KatmanParametreleri w(*y, ".p", katmanlar, Json{{"kalinlik", 2}}, {"kesim"}, Json{{"kesim", 3}}, kut.get());
    std::vector<std::string> basliklar;
    for (const auto& s : y->cagir(w.nb, "tabs").metinler()) basliklar.push_back(y->cagir(w.nb, "tab", s, "-text").metin());
    EXPECT_EQ(basliklar, (std::vector<std::string>{"Genel Parametreler", "Katman3", "Katman1"}));
    EXPECT_EQ(y->cagir(w.ipucu, "cget", "-text").metin(), "Kesim katmanı");
    y->cagir(w.nb, "select", w.sekmeler[1].second->yol());
    // (waits for the hint as the screen shows it, in either language)
    y->bekle([&] { return y->cagir(w.ipucu, "cget", "-text").metin() == t("Tabaka kaldırma katmanı"); }, velmorak::test::BEKLEME);
    EXPECT_EQ(y->cagir(w.ipucu, "cget", "-text").metin(), "Tabaka kaldırma katmanı");
    y->cagir(w.nb, "select", w.genel->yol());
    y->bekle([&] { return y->cagir(w.ipucu, "cget", "-text").metin() != t("Tabaka kaldırma katmanı"); }, velmorak::test::BEKLEME);
    EXPECT_EQ(y->cagir(w.ipucu, "cget", "-text").metin(), "Makinenin genel ayarları — süre hesabında kullanılır");

    // The cutting tab without a record: not assigned, thickness from the job.
    KatmanSekmesi& kesim = *w.sekmeler[0].second;
    EXPECT_FALSE(kesim.atandi);
    EXPECT_EQ(kesim.kal_var->al(), "2,0mm");
    EXPECT_EQ(y->cagir(kesim.durum_lbl, "cget", "-text").metin(),
              "Bu katmana parametre seçilmedi — Malzeme/Kalınlık seçin");

    w.tamam();
    ASSERT_TRUE(w.sonuc);
    const Json& s = *w.sonuc;
    EXPECT_EQ(s["baska"], 5);
    EXPECT_TRUE(s["isaretleme"].is_null());
    EXPECT_TRUE(s["kesim"].is_null());
    EXPECT_EQ(s["tabaka"]["ad"], "Film");
    EXPECT_EQ(s["tabaka"]["id"], tabaka["id"]);
    const Json dosya = json_oku(dosya_oku(klasor / "parametre_kutuphanesi.json", 1u << 24));
    for (const auto& [anahtar, deger] : VARSAYILAN_MAKINE.items()) EXPECT_TRUE(dosya["makine"].contains(anahtar)) << anahtar;
    EXPECT_FALSE(y->var_mi(w.pen));
}

TEST_F(KatmanTest, TepeGucuDelmeVeEkSekmeler) {
    makine["lazer_gucu"] = 6000.0;
    Json p = bos_parametre("Deneme");
    const Json once = p;
    sekme = std::make_unique<KatmanSekmesi>(*y, ".p.s", &p, *kut, makine);
    y->cagir("pack", sekme->yol(), "-fill", "both", "-expand", 1);
    EXPECT_TRUE(sekme->atandi);
    EXPECT_EQ(durum(), "");

    // Peak power: % and W follow each other through the laser power.
    const std::string yuzde = alan_girisi(*y, sekme->kes, "Tepe gücü:");
    const std::string watt = y->cagir("grid", "slaves", sekme->kes + ".sol", "-row", 6, "-column", 1).metin() + ".e";
    EXPECT_EQ(y->cagir(watt, "get").metin(), "6.000");
    giris_yaz(*y, yuzde, "50");
    EXPECT_EQ(y->cagir(watt, "get").metin(), "3.000");
    giris_yaz(*y, watt, "2000");
    EXPECT_EQ(y->cagir(yuzde, "get").metin(), "33,33");
    giris_yaz(*y, watt, "");
    EXPECT_EQ(y->cagir(yuzde, "get").metin(), "33,33");

    // Piercing: one step, 0.50 s; the step time adds 1 s once ticked.
    EXPECT_EQ(y->cagir(sekme->delme_sure_lbl, "cget", "-text").metin(), "Delik başına ≈ 0.50 sn");
    const auto& k0 = sekme->kademe_ogeleri[0];
    EXPECT_EQ(y->cagir(k0.adim_kutu + ".e", "cget", "-state").metin(), "disabled");
    EXPECT_EQ(y->cagir(sekme->kademe_ogeleri[1].hepsi[0] + ".e", "cget", "-state").metin(), "disabled");
    y->cagir(k0.adim_cb, "invoke");
    EXPECT_EQ(y->cagir(k0.adim_kutu + ".e", "cget", "-state").metin(), "normal");
    EXPECT_EQ(y->cagir(sekme->delme_sure_lbl, "cget", "-text").metin(), "Delik başına ≈ 1.50 sn");
    y->cagir(sekme->delme + ".govde.m0.r0", "invoke");
    EXPECT_EQ(y->cagir(sekme->delme_sure_lbl, "cget", "-text").metin(), "Delme yok");

    // Film and cooling sub-tabs in the order they were ticked.
    y->cagir(metinli(*y, sekme->onay_satiri, "Yeniden soğutun"), "invoke");
    y->cagir(metinli(*y, sekme->onay_satiri, "Tabaka kaldırma"), "invoke");
    EXPECT_EQ(alt_sekmeler(), (std::vector<std::string>{"Kes", "Delme", "Soğutma", "Tabaka kaldırma"}));
    EXPECT_EQ(y->cagir(alan_girisi(*y, sekme->sogutma, "Hız:"), "get").metin(), "12000");
    y->cagir(metinli(*y, sekme->onay_satiri, "Tabaka kaldırma"), "invoke");
    EXPECT_EQ(alt_sekmeler(), (std::vector<std::string>{"Kes", "Delme", "Soğutma"}));

    Json& r = sekme->topla();
    EXPECT_EQ(r["kesim"]["tepe_guc"], 33.33);
    EXPECT_EQ(r["delme"]["aktif"], false);
    EXPECT_EQ(r["delme"]["kademe_sayisi"], 0);
    EXPECT_EQ(r["delme"]["kademeler"][0]["adim_aktif"], true);
    EXPECT_EQ(r["sogutma"]["aktif"], true);
    EXPECT_EQ(r["film"]["aktif"], false);
    EXPECT_EQ(p, once);  // the record handed in stays as it was
}

TEST_F(KatmanTest, UstSatirKutuphaneEslesmesiVeKaydetme) {
    auto kayit = [&](const char* ad, const char* noz) {
        Json r = bos_parametre(ad);
        r["malzeme"] = "DKP";
        r["kalinlik"] = 2.0;
        r["nozul"] = noz;
        kut->ekle(r, false);
    };
    kayit("A", "S1.5");
    kayit("B", "D2");
    sekme = std::make_unique<KatmanSekmesi>(*y, ".p.s", nullptr, *kut, makine, Json{{"kalinlik", 2.0}});
    y->cagir("pack", sekme->yol(), "-fill", "both", "-expand", 1);
    EXPECT_EQ(y->cagir(sekme->malz_cb, "cget", "-values").metinler(), std::vector<std::string>{"DKP"});
    sekme->malz_var->ata("dkp");
    y->cagir("event", "generate", sekme->malz_cb, "<<ComboboxSelected>>");
    EXPECT_EQ(durum(), "2 parametre uyuyor — nozzle seçin ya da klasör düğmesiyle listeden seçin");
    EXPECT_FALSE(sekme->atandi);
    sekme->noz_var->ata("d2");
    y->cagir("event", "generate", sekme->noz_cb, "<<ComboboxSelected>>");
    EXPECT_EQ(durum(), "Yüklendi: B");
    EXPECT_TRUE(sekme->atandi);
    EXPECT_EQ(sekme->p["id"], kut->parametreler[1]["id"]);
    sekme->kal_var->ata("3 mm");
    y->cagir("event", "generate", sekme->kal_cb, "<<ComboboxSelected>>");
    EXPECT_EQ(durum(), "Bu seçimle kütüphanede parametre yok");

    // Saving a record without a name names it and writes the library.
    sekme->p["ad"] = "";
    sekme->_kutuphaneye_kaydet();
    EXPECT_EQ(durum(), "Kaydedildi: 3MM DKP D2 Oksijen");
    const Json dosya = json_oku(dosya_oku(klasor / "parametre_kutuphanesi.json", 1u << 24));
    ASSERT_EQ(dosya["parametreler"].size(), 3u);
    EXPECT_EQ(dosya["parametreler"][2]["ad"], "3MM DKP D2 Oksijen");
    EXPECT_NE(dosya["parametreler"][2]["id"], dosya["parametreler"][1]["id"]);  // loaded from B, saved beside it
}

// In English at the window's opening size the count message is English and
// wraps in the room the top row leaves it instead of being cut.
TEST_F(KatmanTest, EslesmeSayisiMesajiSararVeCevrilir) {
    dil::kur("en");
    for (const char* noz : {"S1.5", "D2"}) {
        Json r = bos_parametre(noz);
        r["malzeme"] = "DKP";
        r["kalinlik"] = 2.0;
        r["nozul"] = noz;
        kut->ekle(r, false);
    }
    {
        KatmanParametreleri w(*y, ".p", Json{{"kesim", nullptr}}, Json{{"kalinlik", 2}}, {"kesim"}, Json{{"kesim", 1}},
                              kut.get());
        ASSERT_FALSE(w.sekmeler.empty());
        KatmanSekmesi& s = *w.sekmeler.front().second;
        s.malz_var->ata("DKP");
        y->cagir("event", "generate", s.malz_cb, "<<ComboboxSelected>>");
        y->cagir("update");
        const std::string m = y->cagir(s.durum_lbl, "cget", "-text").metin();
        EXPECT_EQ(m, "2 parameters fit — choose a nozzle or pick from the list with the folder button");
        EXPECT_LE(y->cagir("winfo", "reqwidth", s.durum_lbl).tam(), y->cagir("winfo", "width", s.durum_lbl).tam());
        EXPECT_GT(y->cagir("winfo", "height", s.durum_lbl).tam(), y->cagir("winfo", "reqheight", s.malz_cb).tam());
    }
    dil::detail::sifirla();
}

TEST_F(KatmanTest, KutuphanePenceresindenSecimVeEgriEditoru) {
    Json r = bos_parametre("5MM Paslanmaz");
    r["kalinlik"] = 5.0;
    kut->ekle(r, false);
    Json s = bos_parametre("2MM DKP");
    s["kalinlik"] = 2.0;
    kut->ekle(s, false);
    sekme = std::make_unique<KatmanSekmesi>(*y, ".p.s", nullptr, *kut, makine, Json{{"kalinlik", 2.0}});
    y->cagir("pack", sekme->yol(), "-fill", "both", "-expand", 1);

    // The picker opens over the tab's window with the job's thickness
    // pre-selected; "Seç" loads that record into the tab.
    tk::Zamanlayici z;
    std::function<void()> yokla = [&] {
        const std::string g = y->cagir("grab", "current").metin();
        if (g.rfind(".p.kutuphane", 0) != 0) {
            z = y->sonra(20, yokla);
            return;
        }
        EXPECT_EQ(y->cagir("wm", "title", g).metin(), "Parametre kütüphanesi — seçim");
        y->cagir(metinli(*y, g, "Seç"), "invoke");
    };
    z = y->sonra(20, yokla);
    sekme->_kutuphane_penceresi();
    EXPECT_EQ(durum(), "Yüklendi: 2MM DKP");
    EXPECT_TRUE(sekme->atandi);
    EXPECT_EQ(sekme->p["id"], kut->parametreler[1]["id"]);

    // The curve editor normalises what it was given and the record holds it.
    sekme->p["egriler"]["frekans"]["noktalar"] = Json::parse("[[33.333333, 66.666666], [120, -3]]");
    sekme->_egri_duzenle();
    const std::string e = sekme->egri_penceresi;
    EXPECT_EQ(y->cagir(e + ".nb.frekans.t", "get", "1.0", "end-1c").metin(), "33,3333 ; 66,67\n120 ; -3");
    y->cagir(metinli(*y, e, "✔  Tamam(O)"), "invoke");
    EXPECT_EQ(sekme->p["egriler"]["frekans"]["noktalar"], Json::parse("[[33.3333, 66.67], [100.0, 0.0]]"));
    EXPECT_TRUE(sekme->egri_penceresi.empty());
}

TEST_F(KatmanTest, KaydedilemeyenKutuphaneVeEscape) {
    ParametreKutulari eski = parametre_kutulari();
    std::vector<std::string> kutular;
    parametre_kutulari().mesaj = [&](tk::Yorumlayici&, const std::string&, const std::string& tur,
                                     const std::string& baslik, const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin});
        kutular.push_back(tur + "|" + baslik + "|" + metin);
    };
    // A library whose folder cannot be made: a file stands where it should be.
    atomik_yaz(klasor / "dosya", "x");
    Kutuphane yazilamaz(klasor / "dosya" / "parametre_kutuphanesi.json");
    {
        // The failure reaches the program log as well, with the path.
        std::ostringstream gunluk;
        auto yakala = std::make_shared<spdlog::sinks::ostream_sink_mt>(gunluk);
        log().sinks().push_back(yakala);
        KatmanParametreleri w(*y, ".p", Json(), Json(), {"kesim"}, Json(), &yazilamaz);
        w.tamam();
        log().flush();
        log().sinks().pop_back();
        EXPECT_NE(gunluk.str().find("Parametre kütüphanesi kaydedilemedi (" + yazilamaz.yol.string() + "): "),
                  std::string::npos)
            << gunluk.str();
        ASSERT_EQ(kutular.size(), 1u);
        EXPECT_EQ(kutular[0].rfind("hata|Genel Parametreler|Kaydedilemedi:\n", 0), 0u) << kutular[0];
        ASSERT_TRUE(w.sonuc);  // the layers still come back
        EXPECT_TRUE((*w.sonuc)["kesim"].is_null());
        EXPECT_TRUE(yazilamaz.makine.contains("lazer_gucu"));
    }
    {
        // Escape closes without a result and leaves the profile alone.
        Kutuphane kut2(klasor / "k2.json");
        const Json once = kut2.makine;
        KatmanParametreleri w(*y, ".p", Json(), Json(), {"kesim"}, Json(), &kut2);
        const bool tuttu = y->bekle([&] { return y->cagir("grab", "current").metin() == w.pen; }, velmorak::test::BEKLEME);
        ASSERT_TRUE(tuttu) << y->cagir("grab", "current").metin() << " " << y->cagir("winfo", "viewable", w.pen).metin()
                           << " " << y->cagir("bind", w.pen).metin() << " " << y->cagir("winfo", "ismapped", w.pen).metin();
        // A key goes to the window that holds the focus; under a window
        // manager a plain `focus` does not take it from another program.
        y->cagir("focus", "-force", w.pen);
        ASSERT_TRUE(y->bekle(
            [&] {
                const std::string f = y->cagir("focus").metin();
                return f == w.pen || f.rfind(w.pen + ".", 0) == 0;
            },
            velmorak::test::BEKLEME));
        y->cagir("event", "generate", w.pen, "<Escape>");
        ASSERT_TRUE(y->bekle([&] { return !y->var_mi(w.pen); }, velmorak::test::BEKLEME));
        EXPECT_FALSE(w.bekle());
        EXPECT_EQ(kut2.makine, once);
        EXPECT_FALSE(std::filesystem::exists(klasor / "k2.json"));
    }
    parametre_kutulari() = eski;
}

TEST_F(KatmanTest, BozukKayitPencereBirakmaz) {
    Json katmanlar{{"kesim", Json{{"ad", "Bozuk"}, {"delme", 5}}}};
    const auto once = y->cagir("winfo", "children", ".p").metinler();
    EXPECT_THROW(KatmanParametreleri(*y, ".p", katmanlar, Json(), {"kesim"}, Json(), kut.get()), Hata);
    EXPECT_THROW(parametre_duzenle(*y, ".p", katmanlar["kesim"], "Parametre", kut.get()), Hata);
    EXPECT_EQ(y->cagir("winfo", "children", ".p").metinler(), once);
    EXPECT_TRUE(y->cagir("grab", "current").metin().empty());
}

TEST_F(KatmanTest, IcerigiEkrandanUzunPencereCalismaAlanindaKalir) {
    // The placement of first-shown windows is on, over an owner as large as
    // the screen; the content asks for more height than the screen has.
    pencere_konum::kur(*y);
    const int eg = static_cast<int>(y->cagir("winfo", "screenwidth", ".").tam());
    const int eh = static_cast<int>(y->cagir("winfo", "screenheight", ".").tam());
    for (const char* w : {".", ".p"}) {
        y->cagir("wm", "geometry", w, std::to_string(eg) + "x" + std::to_string(eh) + "+0+0");
        ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "height", w).tam() == eh; }));
    }
    KatmanParametreleri w(*y, ".p", Json(), Json(), {"kesim"}, Json(), kut.get());
    y->cagir("frame", w.pen + ".uzun", "-height", eh + 200);
    y->cagir("pack", w.pen + ".uzun", "-side", "top", "-before", w.pen + ".alt");
    ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "viewable", w.pen).mantik(); }));
    y->pompala();
    auto sayi = [&](const char* ne) { return static_cast<int>(y->cagir("winfo", ne, w.pen).tam()); };
    ASSERT_TRUE(bekle([&] { return sayi("height") > 1; }));
    // Room is kept for a window manager's title bar, and the window stands
    // inside the screen with its bottom bar.
    EXPECT_LE(sayi("height"), eh - 40) << y->cagir("wm", "geometry", w.pen).metin();
    EXPECT_GE(sayi("rooty"), 0);
    EXPECT_LE(sayi("rooty") + sayi("height"), eh);
    EXPECT_GE(sayi("rootx"), 0);
    EXPECT_LE(sayi("rootx") + sayi("width"), eg);
    const std::string tamam = w.pen + ".alt.tamam";
    EXPECT_LE(y->cagir("winfo", "rooty", tamam).tam() + y->cagir("winfo", "height", tamam).tam(), eh);
}

namespace {

// Whether every pixel of `w` shows: it lies inside each of its ancestors
// up to the toplevel (a child window shows only inside its parent's) and
// has the height it asks for.
std::string gorunmeyen(tk::Yorumlayici& y, const std::string& w) {
    auto sayi = [&](const char* ne, const std::string& v) { return y.cagir("winfo", ne, v).tam(); };
    const long long x0 = sayi("rootx", w), y0 = sayi("rooty", w), x1 = x0 + sayi("width", w),
                    y1 = y0 + sayi("height", w);
    if (sayi("height", w) < sayi("reqheight", w))
        return w + " " + std::to_string(sayi("height", w)) + " of " + std::to_string(sayi("reqheight", w)) + " px high";
    for (std::string u = y.cagir("winfo", "parent", w).metin();; u = y.cagir("winfo", "parent", u).metin()) {
        const long long ux = sayi("rootx", u), uy = sayi("rooty", u);
        if (x0 < ux || y0 < uy || x1 > ux + sayi("width", u) || y1 > uy + sayi("height", u))
            return w + " outside " + u + " (" + std::to_string(x0) + "," + std::to_string(y0) + "-" +
                   std::to_string(x1) + "," + std::to_string(y1) + ")";
        if (u == y.cagir("winfo", "toplevel", w).metin()) return "";
    }
}

// Scrolls the nearest scrolling canvas above `w`, when there is one, so
// that w comes as far into view as the canvas lets it: what a user does
// with the scroll bar.
void kaydirip_getir(tk::Yorumlayici& y, const std::string& w) {
    std::string ic = w, u = y.cagir("winfo", "parent", w).metin();
    for (; !u.empty() && u != "."; ic = u, u = y.cagir("winfo", "parent", u).metin())
        if (y.cagir("winfo", "class", u).metin() == "Canvas" && !y.cagir(u, "cget", "-yscrollcommand").metin().empty())
            break;
    if (u.empty() || u == ".") return;
    const double boy = static_cast<double>(y.cagir("winfo", "height", ic).tam());
    const double ust = static_cast<double>(y.cagir("winfo", "rooty", w).tam() - y.cagir("winfo", "rooty", ic).tam());
    y.cagir(u, "yview", "moveto", boy > 0 ? ust / boy : 0.0);
    y.cagir("update", "idletasks");
}

}  // namespace

// On the screens of a small laptop (1024x700) and a common one (1366x768),
// less the room of a window manager's frame, every field of the cutting and
// piercing tabs can be brought into view, whole, in either language: the
// laser delays at the bottom of the cutting tab, the pierce time and the
// extra pulse of each step and the time per hole under them. A field the
// keyboard moves to comes into view by itself.
TEST_F(KatmanTest, KucukEkrandaHerAlanErisilir) {
    struct Geri {
        ~Geri() { dil::detail::sifirla(); }
    } geri;
    Json p = bos_parametre("Deneme");
    p["delme"]["aktif"] = true;
    p["delme"]["kademe_sayisi"] = 3;
    p["film"]["aktif"] = true;
    p["sogutma"]["aktif"] = true;
    // Every field, choice, check box and button under `sayfa`, scrolled to
    // as a user would, shows whole.
    auto herkes_erisilir = [&](const std::string& sayfa) {
        const std::set<std::string> siniflar{"SayiKutusu", "TCombobox", "TCheckbutton", "TRadiobutton", "TLabel",
                                             "TButton"};
        std::vector<std::string> alanlar;
        for (const std::string& c : torunlar(*y, sayfa))
            if (siniflar.count(y->cagir("winfo", "class", c).metin()) &&
                y->cagir("winfo", "class", y->cagir("winfo", "parent", c).metin()).metin() != "SayiKutusu")
                alanlar.push_back(c);
        ASSERT_FALSE(alanlar.empty());
        for (const std::string& a : alanlar) {
            kaydirip_getir(*y, a);
            EXPECT_EQ(gorunmeyen(*y, a), "") << y->cagir("winfo", "class", a).metin();
        }
    };
    for (const char* dil : {"tr", "en"}) {
        dil::kur(dil);
        for (const auto& [gen, yuk] : {std::pair{1004, 660}, std::pair{1346, 728}}) {
            SCOPED_TRACE(std::string(dil) + " " + std::to_string(gen) + "x" + std::to_string(yuk));
            // The general parameters alone ("Genel parametreler…" of the
            // library): every field in reach and its buttons on the screen.
            bool bakildi = false;
            auto z = y->sonra(0, [&] {
                const std::string d = son_parametre_penceresi();
                ASSERT_TRUE(bekle([&] { return y->var_mi(d) && y->cagir("winfo", "viewable", d).mantik(); }));
                y->cagir("wm", "geometry", d, std::to_string(gen) + "x" + std::to_string(yuk) + "+0+0");
                ASSERT_TRUE(bekle([&] { return y->cagir("winfo", "height", d).tam() == yuk; }));
                y->cagir("update");
                herkes_erisilir(d);
                bakildi = true;
                y->cagir(d + ".alt.iptal", "invoke");
            });
            EXPECT_FALSE(makine_profili(*y, ".", *kut));
            EXPECT_TRUE(bakildi);
            KatmanParametreleri w(*y, ".p", Json{{"kesim", p}}, Json{{"kalinlik", 2}}, {"kesim"}, Json(), kut.get());
            // As the window comes on such a screen: its least size kept inside it.
            y->cagir("wm", "minsize", w.pen, std::min(900, gen), std::min(760, yuk));
            y->cagir("wm", "geometry", w.pen, std::to_string(gen) + "x" + std::to_string(yuk) + "+0+0");
            ASSERT_TRUE(bekle([&] {
                return y->cagir("winfo", "height", w.pen).tam() == yuk && y->cagir("winfo", "width", w.pen).tam() == gen;
            }));
            KatmanSekmesi& s = *w.sekmeler.front().second;
            // Every tab: the general parameters, and the layer's own pages.
            const std::vector<std::pair<std::string, std::string>> sayfalar = {
                {w.genel->yol(), ""}, {s.kes, ".kes"}, {s.delme, ".delme"}, {s.film, ".film"}, {s.sogutma, ".sogutma"}};
            for (const auto& [sayfa, alt] : sayfalar) {
                SCOPED_TRACE(sayfa);
                if (alt.empty()) {
                    y->cagir(w.nb, "select", sayfa);
                } else {
                    y->cagir(w.nb, "select", s.yol());
                    y->cagir(s.nb, "select", s.nb + alt);
                }
                y->cagir("update");
                herkes_erisilir(sayfa);
            }
            y->cagir(w.nb, "select", s.yol());
            y->cagir(s.nb, "select", s.nb + ".delme");
            y->cagir("update");
            // The time per hole, the last line of the piercing tab.
            EXPECT_NE(y->cagir(s.delme_sure_lbl, "cget", "-text").metin(), "");
            kaydirip_getir(*y, s.delme_sure_lbl);
            EXPECT_EQ(gorunmeyen(*y, s.delme_sure_lbl), "");
            if (yuk == 660) {
                // Scrolled to the end, the first choice of the tab is out of
                // view; given the keyboard, it comes back.
                const std::string ilk = s.delme + ".govde.m0.r0";
                y->cagir(y->cagir("winfo", "parent", s.delme).metin(), "yview", "moveto", 1.0);
                y->cagir("update", "idletasks");
                EXPECT_NE(gorunmeyen(*y, ilk), "");
                y->cagir("focus", "-force", ilk);
                EXPECT_TRUE(bekle([&] { return gorunmeyen(*y, ilk).empty(); })) << gorunmeyen(*y, ilk);
            }
        }
    }
}

TEST_F(KatmanTest, SayiTutmayanAlanTamamiDurdurur) {
    // Each window's OK with a box that holds no number: refused with a line
    // naming the box, nothing stored or saved, the window open with the text.
    // The same box with a number, beside an emptied one, then saves.
    reddi_topla();
    enum Pencere { KATMAN, MAKINE, TEK_KAYIT };
    struct Satir {
        Pencere pencere;
        const char* sayfa;   // "genel", "kes", or "kalinlik" for the top row's thickness
        const char* etiket;  // the box's label as shown
        const char* yanlis;
        const char* iyi;
        double beklenen;  // the stored value after the good text
    };
    const Satir satirlar[] = {
        {KATMAN, "kes", "Kesme hızı:", "5a", "12000", 200.0},
        {KATMAN, "genel", "Eğri hassasiyeti:", "1mm0", "0,2 mm", 0.2},
        {KATMAN, "kalinlik", "Kalınlık", "2,5a", "3mm", 3.0},
        {KATMAN, "watt", "Tepe gücü:", "5a", "500", 50.0},  // its W box, of a 1000 W laser
        {MAKINE, "genel", "Hareket hızı:", "5a", "6000", 100.0},
        {TEK_KAYIT, "kes", "Kaldırma yüksekliği:", "1mm0", "0,8", 0.8},
    };
    const std::filesystem::path dosya = klasor / "parametre_kutuphanesi.json";
    Json p = bos_parametre("P1");
    tamamla(p);
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(std::string(s.etiket) + " " + s.yanlis);
        kutular.clear();
        std::filesystem::remove(dosya);
        kut = std::make_unique<Kutuphane>(dosya);
        const Json makine_once = kut->makine;
        std::string ad = t(s.etiket);
        while (!ad.empty() && ad.back() == ':') ad.pop_back();
        const std::string red = "hata|" + t_doldur("{0} alanında geçersiz sayı: {1}", {ad, s.yanlis});
        // The box, a second box emptied beside it, the OK button.
        auto sina = [&](const std::string& pen, const std::string& giris, const std::string& bosalan,
                        const std::function<void()>& reddedilince = {}) {
            ASSERT_FALSE(giris.empty());
            ASSERT_FALSE(bosalan.empty());
            const std::string tamam = pen + ".alt.tamam";
            giris_yaz(*y, giris, s.yanlis);
            y->cagir(tamam, "invoke");
            EXPECT_EQ(kutular, std::vector<std::string>{red});
            ASSERT_TRUE(y->var_mi(pen));
            EXPECT_EQ(y->cagir(giris, "get").metin(), s.yanlis);
            EXPECT_FALSE(std::filesystem::exists(dosya));
            EXPECT_EQ(kut->makine, makine_once);
            if (reddedilince) reddedilince();
            giris_yaz(*y, giris, s.iyi);
            giris_yaz(*y, bosalan, "");
            y->cagir(tamam, "invoke");
            EXPECT_EQ(kutular.size(), 1u);
            EXPECT_FALSE(y->var_mi(pen));
        };
        if (s.pencere == KATMAN) {
            KatmanParametreleri w(*y, ".p", Json{{"kesim", p}}, Json{{"kalinlik", 2}}, {"kesim"}, Json(), kut.get());
            KatmanSekmesi& k = *w.sekmeler.front().second;
            const std::string sayfa = s.sayfa == std::string("genel") ? w.genel->yol() : k.kes;
            const std::string sayfa_adi = s.sayfa;
            const std::string giris =
                sayfa_adi == "kalinlik" ? k.kal_cb
                : sayfa_adi == "watt"
                    ? y->cagir("grid", "slaves", k.kes + ".sol", "-row", 6, "-column", 1).metin() + ".e"
                    : alan_girisi(*y, sayfa, s.etiket);
            if (sayfa_adi != "genel") {
                // The layer tab's own save into the library is refused the same way.
                giris_yaz(*y, giris, s.yanlis);
                y->cagir("update");
                y->cagir("event", "generate", k.kaydet_btn, "<Button-1>");
                EXPECT_EQ(kutular, std::vector<std::string>{red});
                EXPECT_TRUE(kut->parametreler.empty());
                EXPECT_FALSE(std::filesystem::exists(dosya));
                kutular.clear();
            }
            // OK from another tab: the refusal shows the tab holding the box.
            y->cagir(w.nb, "select", sayfa_adi == "genel" ? k.yol() : w.genel->yol());
            sina(w.pen, giris, alan_girisi(*y, k.kes, "Nozul yüksekliği:"), [&] {
                EXPECT_EQ(y->cagir(w.nb, "select").metin(), sayfa_adi == "genel" ? w.genel->yol() : k.yol());
            });
            ASSERT_TRUE(w.sonuc);
            const Json& r = (*w.sonuc)["kesim"];
            EXPECT_EQ(r["kesim"]["yukseklik"], p["kesim"]["yukseklik"]);  // emptied: as it was
            const Json& d = sayfa_adi == "genel" ? kut->makine["egri_hass"]
                            : sayfa_adi == "kes" ? r["kesim"]["hiz"]
                            : sayfa_adi == "watt" ? r["kesim"]["tepe_guc"]
                                                  : r["kalinlik"];
            EXPECT_DOUBLE_EQ(d.get<double>(), s.beklenen);
            EXPECT_TRUE(std::filesystem::exists(dosya));
        } else if (s.pencere == MAKINE) {
            velmorak::test::PencereKosucusu kosucu;
            kosucu.baslat(*y, ".", [] { return son_parametre_penceresi(); }, [&](const std::string& pen) {
                sina(pen, alan_girisi(*y, pen, s.etiket), alan_girisi(*y, pen, "Çerçeve hızı:"));
            });
            EXPECT_TRUE(makine_profili(*y, ".", *kut));
            EXPECT_DOUBLE_EQ(kut->makine["hareket_hizi"].get<double>(), s.beklenen);
            EXPECT_EQ(kut->makine["cerceve_hizi"], makine_once["cerceve_hizi"]);
        } else {
            velmorak::test::PencereKosucusu kosucu;
            kosucu.baslat(*y, ".", [] { return son_parametre_penceresi(); }, [&](const std::string& pen) {
                sina(pen, alan_girisi(*y, pen, s.etiket), alan_girisi(*y, pen, "Nozul yüksekliği:"));
            });
            const std::optional<Json> r = parametre_duzenle(*y, ".", p, "Parametre", kut.get());
            ASSERT_TRUE(r);
            EXPECT_DOUBLE_EQ((*r)["kesim"]["kaldirma"].get<double>(), s.beklenen);
            EXPECT_EQ((*r)["kesim"]["yukseklik"], p["kesim"]["yukseklik"]);
        }
    }
}

TEST_F(KatmanTest, DelmeKademesininReddiKademeyiAdlandirir) {
    // The three piercing steps share their labels: a refusal names the step
    // by the choice over its column. A box the window shuts (a step switched
    // off, a time whose tick is off) stops no OK and the record keeps what it
    // stored; shown open again, the box is judged again.
    reddi_topla();
    enum Kapat { ACIK, KADEME, TIK };
    struct Satir {
        int kademe;          // 1, 2 or 3
        const char* etiket;  // the box's label as shown; "W" for the peak power's watt box
        const char* yanlis;
        Kapat kapat;         // how the box is shut after the text is typed
        const char* anahtar; // the step's key that keeps its stored value
    };
    const Satir satirlar[] = {
        {2, "Delme süresi:", "5a", ACIK, "sure"},
        {3, "Gaz basıncı:", "1 5", ACIK, "basinc"},
        {1, "Adım süresi:", "1mm0", ACIK, "inis"},
        {1, "W", "5a", ACIK, "tepe_guc"},
        {3, "Delme süresi:", "5a", KADEME, "sure"},
        {3, "W", "5a", KADEME, "tepe_guc"},
        {2, "Ekstra Darbe:", "2,5a", TIK, "ufleme"},
    };
    Json p = bos_parametre("P1");
    tamamla(p);
    p["delme"]["aktif"] = true;
    p["delme"]["kademe_sayisi"] = 3;
    for (Json& k : p["delme"]["kademeler"]) {
        k["adim_aktif"] = true;
        k["ekstra_aktif"] = true;
    }
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(std::to_string(s.kademe) + " " + s.etiket + " " + s.yanlis);
        kutular.clear();
        KatmanParametreleri w(*y, ".p", Json{{"kesim", p}}, Json{{"kalinlik", 2}}, {"kesim"}, Json(), kut.get());
        KatmanSekmesi& k = *w.sekmeler.front().second;
        const std::string govde = k.delme + ".govde";
        const std::string sutun = govde + ".k" + std::to_string(s.kademe - 1);
        const std::string giris =
            s.etiket == std::string("W")
                ? y->cagir("grid", "slaves", sutun, "-row", 5, "-column", 1).metin() + ".e"
                : alan_girisi(*y, sutun, s.etiket);
        ASSERT_FALSE(giris.empty());
        const std::string ad = std::string(s.etiket == std::string("W") ? "Tepe gücü:" : s.etiket);
        std::string gosterilen = t(ad);
        while (!gosterilen.empty() && gosterilen.back() == ':') gosterilen.pop_back();
        const std::string red =
            "hata|" + t_doldur("{0} alanında geçersiz sayı: {1}",
                               {gosterilen + " (" + t(std::to_string(s.kademe) + " Kademeli") + ")", s.yanlis});
        auto radyo = [&](int n) { return n == 1 ? govde + ".m0.r1" : govde + ".r" + std::to_string(n); };
        const std::string tik = k.kademe_ogeleri[static_cast<std::size_t>(s.kademe - 1)].ekstra_cb;
        const std::string tamam = w.pen + ".alt.tamam";
        giris_yaz(*y, giris, s.yanlis);
        if (s.kapat != ACIK) {
            // Shut, opened again: judged; shut once more for the OK.
            auto kapat = [&] { y->cagir(s.kapat == KADEME ? radyo(s.kademe - 1) : tik, "invoke"); };
            kapat();
            EXPECT_EQ(y->cagir(giris, "cget", "-state").metin(), "disabled");
            y->cagir(s.kapat == KADEME ? radyo(s.kademe) : tik, "invoke");
            y->cagir(tamam, "invoke");
            EXPECT_EQ(kutular, std::vector<std::string>{red});
            ASSERT_TRUE(y->var_mi(w.pen));
            kutular.clear();
            kapat();
        }
        y->cagir(tamam, "invoke");
        if (s.kapat == ACIK) {
            EXPECT_EQ(kutular, std::vector<std::string>{red});
            ASSERT_TRUE(y->var_mi(w.pen));
            EXPECT_EQ(y->cagir(giris, "get").metin(), s.yanlis);
            // The layer tab's own save into the library says the same.
            kutular.clear();
            y->cagir("update");
            y->cagir("event", "generate", k.kaydet_btn, "<Button-1>");
            EXPECT_EQ(kutular, std::vector<std::string>{red});
            EXPECT_TRUE(kut->parametreler.empty());
            continue;
        }
        EXPECT_EQ(kutular, std::vector<std::string>{});
        EXPECT_FALSE(y->var_mi(w.pen));
        ASSERT_TRUE(w.sonuc);
        const Json& d = (*w.sonuc)["kesim"]["delme"];
        const std::size_t i = static_cast<std::size_t>(s.kademe - 1);
        EXPECT_EQ(d["kademeler"][i][s.anahtar], p["delme"]["kademeler"][i][s.anahtar]);
        EXPECT_EQ(d["kademe_sayisi"], s.kapat == KADEME ? s.kademe - 1 : 3);
        if (s.kapat == TIK) {
            EXPECT_EQ(d["kademeler"][i]["ekstra_aktif"], false);
        }
    }
}
