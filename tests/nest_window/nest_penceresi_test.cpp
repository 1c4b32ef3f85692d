// The nesting window under Xvfb: a project opened and drawn (one copy's
// canvas items against the placement transform), zoom by the wheel about the
// pointer, an unchanged job saved byte-identical, the unsaved-changes
// question after a setting edit and after a deletion (answered by events),
// undo bringing both back, and the simulation's single frame chain.
#include "cam/kesim_plani.h"
#include "core/dil.h"
#include "app/uygulama.h"
#include "nest_window/cikti.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/ornek_is.h"
#include "nest_window/duzenle.h"
#include "nest_window/tuval_etkilesim.h"
#include "engine/nest_motor_sekil.h"
#include "nest_window/paneller.h"
#include "nest_window/yuva_komutlari.h"

#include "tk/modal.h"
#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"
#include "ortak/proje_siniri.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <cmath>
#include <iterator>
#include <optional>
#include <sstream>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

namespace {

struct TestKabugu : Kabuk {
    Json a = Json::object();
    std::vector<std::string> son;
    int yazma = 0;
    Json* ayarlar() override { return &a; }
    void ayarlari_yaz() override { ++yazma; }
    void son_dosya_ekle(const std::string& yol) override { son.push_back(yol); }
};

std::string oku(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

class NestPenceresiTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        klasor = std::filesystem::temp_directory_path() / ("nest_penceresi_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(klasor);
        yol = (klasor / "ornek.nest").string();
        Is is_ = ornek::iki_levhali();
        is_.kaydet(yol);
        n = pencere_ac(&kabuk);
    }
    // A job window of the test's own shell.
    std::unique_ptr<NestPenceresi> pencere_ac(TestKabugu** kabugu = nullptr) {
        auto k = std::make_unique<TestKabugu>();
        if (kabugu) *kabugu = k.get();
        Kutular kutular = tk_kutulari(*y);
        kutular.dosya = [this](const std::string&, const Kutular::DosyaSorusu&) { return dosya_cevabi; };
        auto p = std::make_unique<NestPenceresi>(*y, ".", std::move(k), std::nullopt, kutular);
        y->cagir("wm", "attributes", p->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", p->pen(), "1200x800+0+0");
        EXPECT_TRUE(y->bekle([&] { return p->tam_cizim_sayisi > 0 && !p->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        return p;
    }
    // A job of a costly part (a star of 1,200 points, its two copies
    // overlapping), saved: its checks and shapes are made on the worker,
    // under a waiting window.
    std::string agir_is() {
        const std::string p = (klasor / "yildiz_kapat.nest").string();
        ornek::yildiz_isi(1200, 150.0).kaydet(p);
        return p;
    }
    // The worker of `p`'s overlap check held by a check of the test's own
    // until birak.set_value(), so that work asked meanwhile waits for it.
    void isciyi_tut(NestPenceresi& p) {
        birak = std::promise<void>();
        std::shared_future<void> f = birak.get_future().share();
        ASSERT_TRUE(y->bekle([&] { return !p.arka_plan_isi_var(); }, 120000ms));
        ASSERT_TRUE(p.cakisma_denetcisi().calistir(*p.is_, "tut", [f](Motor&) { f.wait(); }));
    }
    std::promise<void> birak;
    void TearDown() override {
        n.reset();
        std::error_code hk;
        std::filesystem::remove_all(klasor, hk);
        TkTest::TearDown();
    }
    // Answers the next question box of the window with the button `dugme`
    // ("yes", "no", "cancel"), by pointer events on that button; of the
    // window `pen` where named.
    void soruyu_yanitla(const std::string& dugme, const std::string& pen = "") {
        kutu_ = (pen.empty() ? n->pen() : pen) + ".__tk__messagebox";
        dugme_ = dugme;
        soru_metni.clear();
        soru_basligi.clear();
        soru_dugmeleri.clear();
        yokla_ = y->sonra(20, [this] { yokla(); });
    }
    void yokla() {
        if (y->var_mi(kutu_) && y->cagir("winfo", "viewable", kutu_).mantik()) {
            soru_metni = y->cagir(kutu_ + ".msg", "cget", "-text").metin();
            soru_simgesi = y->cagir(kutu_ + ".bitmap", "cget", "-image").metin();
            soru_basligi = y->cagir("wm", "title", kutu_).metin();
            soru_dugmeleri.clear();
            for (const char* d : {"yes", "no", "cancel", "ok"})
                if (y->var_mi(kutu_ + "." + d)) soru_dugmeleri += soru_dugmeleri.empty() ? d : std::string("/") + d;
            // "No" where the box has none is its only button.
            std::string b = kutu_ + "." + dugme_;
            if (!y->var_mi(b)) b = kutu_ + ".ok";
            y->cagir("event", "generate", b, "<Enter>");
            y->cagir("event", "generate", b, "<ButtonPress-1>", "-x", 3, "-y", 3);
            y->cagir("event", "generate", b, "<ButtonRelease-1>", "-x", 3, "-y", 3);
            return;
        }
        yokla_ = y->sonra(20, [this] { yokla(); });
    }
    void ac() {
        n->_proje_ac(yol);
        ASSERT_EQ(n->tv.aktif, 0);
        y->cagir("update");
        n->_tam_gorunum();
    }

    std::filesystem::path klasor;
    std::string yol, dosya_cevabi, soru_metni, soru_simgesi, soru_basligi, soru_dugmeleri;
    TestKabugu* kabuk = nullptr;
    std::unique_ptr<NestPenceresi> n;

private:
    std::string kutu_, dugme_;
    tk::Zamanlayici yokla_;
};

// With the parts list and the results list, whose commands ask too.
class NestPaneliSoruTest : public NestPenceresiTest {
protected:
    void SetUp() override {
        panelleri_bagla();
        NestPenceresiTest::SetUp();
    }
    void TearDown() override {
        NestPenceresiTest::TearDown();
        nest_kancalari().sol_panel = nullptr;
        nest_kancalari().sag_panel = nullptr;
    }
};

}  // namespace

// Every question of the window in the box its answer needs: two buttons
// where "no" and "cancel" would do the same, three only where No goes on
// otherwise than Cancel. Each is answered "no" on the real box, which then
// changes nothing.
TEST_F(NestPaneliSoruTest, SorularKendiKutularindaSorulur) {
    ac();
    SolPanel* sol = sol_paneli(*n);
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sol && sag);
    // One part type that lies on no sheet, for the unnested one's deletion.
    n->is_->parca_ekle({std::make_shared<Parca>(*n->is_->parcalar[0])});
    struct Soru {
        const char* ad;
        const char* baslik;
        const char* dugmeler;
        std::function<void()> sor;
    };
    const Soru sorular[] = {
        {"two marked results", "Sil", "yes/no",
         [&] {
             for (Levha& l : n->is_->levhalar) l.isaretli = true;
             sag->_isaretli_levhalari_sil();
         }},
        {"all results", "Sil", "yes/no", [&] { sag->_tum_levhalari_sil(); }},
        {"part types", "Sil", "yes/no",
         [&] {
             n->liste_secili = {0};
             sol->_parca_sil();
         }},
        {"unnested part types", "Sil", "yes/no", [&] { sol->_dizilmemisleri_sil("tumu", -1); }},
        {"remove and delete", "Kaldır ve sil", "yes/no", [&] { sol->_tumunden_kaldir_sil({0}); }},
        {"seal", "Mühür", "yes/no", [&] { komut_calistir(*n, "_muhurle"); }},
        {"export check", "Güvenlik denetimi", "yes/no",
         [&] {
             // Unsequenced parts are a finding of the check.
             const Json yontem = n->is_->ayarlar["sira_yontemi"];
             n->is_->ayarlar["sira_yontemi"] = "";
             n->is_->ayarlar["secenekler"]["sira_kontrol"] = true;
             EXPECT_FALSE(disa_aktarma_denetle(*n));
             n->is_->ayarlar["sira_yontemi"] = yontem;
         }},
        {"technology", "Teknoloji", "yes/no",
         [&] {
             n->is_->katman_parametreleri = Json{{"kesim", Json{{"ad", "P"}}}};
             n->_teknoloji_ayari();
             n->is_->katman_parametreleri = Json::object();
         }},
        {"remnant plates", "Artık malzeme", "yes/no", [&] { _artik_malzeme(*n, "Yatay"); }},
        {"unsaved changes", "Kaydet", "yes/no/cancel",
         [&] {
             n->is_->degisti = true;
             EXPECT_TRUE(n->_degisiklik_sor());
         }},
    };
    const std::size_t levha = n->is_->levhalar.size(), tur = n->is_->parcalar.size();
    for (const Soru& s : sorular) {
        soruyu_yanitla("no");
        s.sor();
        EXPECT_EQ(soru_basligi, s.baslik) << s.ad;
        EXPECT_EQ(soru_dugmeleri, s.dugmeler) << s.ad << ": " << soru_metni;
    }
    EXPECT_EQ(n->is_->levhalar.size(), levha);
    EXPECT_EQ(n->is_->parcalar.size(), tur);
}

TEST_F(NestPenceresiTest, AcilanProjeCizilirVeTekerlekImlecCevresindeYakinlastirir) {
    ac();
    EXPECT_EQ(y->cagir("wm", "title", n->pen()).metin(), "ornek.nest - VELMORAK");
    EXPECT_EQ(kabuk->son, std::vector<std::string>{yol});
    // Copy 4's outer polygon on the canvas is its placed outline in the view.
    const Levha& l = *n->levha();
    const Yerlesim& yer = l.parcalar[4];
    const Nokta_listesi dis = donustur(n->is_->parcalar[static_cast<std::size_t>(yer.tur)]->dis, yer.aci, yer.x, yer.y,
                                       yer.ayna);
    std::vector<double> xy;
    for (const std::string& id : y->cagir(n->tuval, "find", "withtag", "p4").metinler())
        if (y->cagir(n->tuval, "type", id).metin() == "polygon") {
            for (const tk::Nesne& v : y->cagir(n->tuval, "coords", id).liste()) xy.push_back(v.ondalik());
            break;
        }
    // The canvas gets the placed points in order, less those that fall on
    // the pixel of the point before: every canvas point is the next placed
    // point on the screen, the first and the last included.
    ASSERT_GE(xy.size(), 6u);
    ASSERT_LE(xy.size(), dis.size() * 2);
    std::size_t j = 0;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        bool bulundu = false;
        while (j < dis.size() && !bulundu) {
            const Nokta e = n->tv.g.ekran(dis[j].x, dis[j].y);
            ++j;
            bulundu = std::abs(xy[i] - e.x) < 0.01 && std::abs(xy[i + 1] - e.y) < 0.01;
            ASSERT_TRUE(bulundu || i != 0) << "the first point is the placed outline's first";
        }
        ASSERT_TRUE(bulundu) << "canvas point " << i / 2 << " is no placed point";
        if (i + 2 >= xy.size()) { EXPECT_EQ(j, dis.size()) << "the last point is the outline's last"; }
    }
    // The rulers are drawn.
    EXPECT_FALSE(y->cagir(n->cetvel_x, "find", "all").liste().empty());

    // Two wheel notches up over the canvas: the sheet point under the
    // pointer stays under it.
    const int sx = 400, sy = 300;
    const Nokta once = n->tv.g.dunya(sx, sy);
    const double olcek = n->tv.g.olcek;
    const int rx = static_cast<int>(y->cagir("winfo", "rootx", n->tuval).tam()) + sx;
    const int ry = static_cast<int>(y->cagir("winfo", "rooty", n->tuval).tam()) + sy;
    y->cagir("event", "generate", n->tuval, "<Motion>", "-x", sx, "-y", sy, "-rootx", rx, "-rooty", ry, "-warp", 1);
    y->cagir("update");
    for (int i = 0; i < 2; ++i)
        y->cagir("event", "generate", n->tuval, "<Button-4>", "-x", sx, "-y", sy, "-rootx", rx, "-rooty", ry);
    ASSERT_TRUE(y->bekle([&] { return n->_elle_yakinlasti; }, velmorak::test::BEKLEME));
    EXPECT_NEAR(n->tv.g.olcek, olcek * 1.44, 1e-9);
    const Nokta sonra = n->tv.g.dunya(sx, sy);
    EXPECT_NEAR(sonra.x, once.x, 1e-6);
    EXPECT_NEAR(sonra.y, once.y, 1e-6);
    // One full redraw follows the quick ones.
    const int tam = n->tam_cizim_sayisi;
    ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > tam; }, velmorak::test::BEKLEME));
}

TEST_F(NestPenceresiTest, DegismeyenIsAyniBaytlarlaKaydedilir) {
    const std::string once = oku(yol);
    ac();
    ASSERT_FALSE(n->is_->degisti);
    ASSERT_TRUE(n->_proje_kaydet());
    EXPECT_EQ(oku(yol), once);
    // Save as: the dialog's answer, the folder remembered.
    dosya_cevabi = (klasor / "kopya.nest").string();
    ASSERT_TRUE(n->_proje_kaydet(true));
    EXPECT_EQ(oku(dosya_cevabi), once);
    EXPECT_EQ(n->_ortak()["proje_klasoru"], std::filesystem::absolute(klasor).string());
}

// A job whose file the open would refuse, saved by the window's save and
// save as: the box tells why, the user's file stays as it was and no new
// file is made; the job stays changed.
TEST_F(NestPenceresiTest, AcilisinReddedecegiKayitEskiDosyayiKorur) {
    const std::string once = oku(yol);
    ac();
    n->is_->degisti = true;
    const std::string kopya = (klasor / "kopya.nest").string();
    {
        const velmorak::test::KucukProjeSiniri sinir(once.size() - 1);
        for (const bool farkli : {false, true}) {
            SCOPED_TRACE(farkli);
            dosya_cevabi = kopya;
            soruyu_yanitla("ok");
            EXPECT_FALSE(n->_proje_kaydet(farkli));
            EXPECT_EQ(soru_metni.rfind("Kaydedilemedi:\nProje dosyası " + std::to_string(once.size() - 1) +
                                           " bayttan büyük olurdu",
                                       0),
                      0u)
                << soru_metni;
            EXPECT_EQ(oku(yol), once);
            EXPECT_FALSE(std::filesystem::exists(kopya));
            EXPECT_TRUE(n->is_->degisti);
            EXPECT_EQ(n->is_->dosya_yolu, yol);
        }
    }
    ASSERT_TRUE(n->_proje_kaydet());
    EXPECT_EQ(oku(yol), once);
}

TEST_F(NestPenceresiTest, AyarVeSilmeSonrasiSoruSorulurAyarGeriAlinmaz) {
    ac();
    const std::size_t tur = n->is_->parcalar.size();
    const std::size_t kopya = n->levha()->parcalar.size();
    const std::size_t geri = n->is_->_geri.size();

    // A setting edited through the technique dialogs' road: saved in the
    // project, so the job is changed and closing asks; but a setting is no
    // undo step.
    n->_ayar_uygula(Json{{"parca_araligi", 7.5}}, "Aralık güncellendi.");
    EXPECT_TRUE(n->is_->degisti);
    EXPECT_EQ(n->aralik_var.al(), "7.5mm");
    EXPECT_EQ(n->is_->_geri.size(), geri);
    soruyu_yanitla("cancel");
    n->_kapat();
    EXPECT_EQ(soru_metni, "Değişiklikler kaydedilsin mi?");
    EXPECT_TRUE(y->var_mi(n->pen()));
    EXPECT_FALSE(n->_geri_al());
    EXPECT_EQ(n->is_->ayarlar["parca_araligi"], 7.5);

    // A ribbon technique switch: stored, the job changed (the title says
    // so), no undo step, a redraw and not the change hub.
    n->is_->degisti = false;
    n->giris_aktif_var.ata(!n->giris_aktif_var.al());
    const int cizim = n->tam_cizim_sayisi;
    const double son_degisim = n->_son_degisim;
    n->_cam_bayrak();
    EXPECT_EQ(n->_son_degisim, son_degisim);  // not the change hub
    EXPECT_EQ(n->is_->ayarlar["giris_aktif"], n->giris_aktif_var.al());
    EXPECT_TRUE(n->is_->degisti);
    EXPECT_EQ(n->is_->_geri.size(), geri);
    EXPECT_EQ(n->tam_cizim_sayisi, cizim + 1);
    EXPECT_NE(y->cagir("wm", "title", n->pen()).metin().find(" *"), std::string::npos);
    // Written again unchanged: the job stays as it was.
    n->is_->degisti = false;
    n->_cam_bayrak();
    EXPECT_FALSE(n->is_->degisti);

    // The material form with a new thickness: saved in the project, so the
    // job is changed; no undo step brings the old material back.
    std::string form_basligi;
    tk::Zamanlayici form = y->sonra(20, [&] {
        std::string p;
        y->bekle([&] {
            for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
                if (y->cagir("winfo", "class", c).metin() == "Toplevel" && y->cagir("winfo", "ismapped", c).tam()) p = c;
            return !p.empty();
        }, velmorak::test::BEKLEME);
        if (p.empty()) return;
        form_basligi = y->cagir("wm", "title", p).metin();
        // Its one number box is the thickness; then "Tamam".
        std::vector<std::string> yigin{p};
        std::string tamam;
        while (!yigin.empty()) {
            const std::string w = yigin.back();
            yigin.pop_back();
            const std::string sinif = y->cagir("winfo", "class", w).metin();
            if (sinif == "Entry" || sinif == "TEntry") y->cagir("set", y->cagir(w, "cget", "-textvariable"), "3");
            if (w.size() > 6 && w.compare(w.size() - 6, 6, ".tamam") == 0) tamam = w;
            for (const std::string& c : y->cagir("winfo", "children", w).metinler()) yigin.push_back(c);
        }
        if (!tamam.empty()) y->cagir(tamam, "invoke");
        else y->cagir("destroy", p);
    });
    n->is_->degisti = false;
    n->_malzeme_ayari();
    EXPECT_EQ(form_basligi, "Mevcut Malzemeyi Ayarlayın");
    EXPECT_EQ(n->is_->malzeme["kalinlik"], 3.0);
    EXPECT_TRUE(n->is_->degisti);
    EXPECT_EQ(n->is_->_geri.size(), geri);

    // A deletion of part type 0 with its copies, then the question again.
    n->_parcalari_sil({0});
    EXPECT_EQ(n->is_->parcalar.size(), tur - 1);
    soruyu_yanitla("cancel");
    n->_kapat();
    EXPECT_EQ(soru_metni, "Değişiklikler kaydedilsin mi?");
    EXPECT_TRUE(y->var_mi(n->pen()));

    ASSERT_TRUE(n->_geri_al());
    EXPECT_EQ(n->is_->parcalar.size(), tur);
    EXPECT_EQ(n->levha()->parcalar.size(), kopya);
    EXPECT_EQ(n->is_->ayarlar["parca_araligi"], 7.5);

    // "No" drops the changes and closes the window.
    soruyu_yanitla("no");
    n->_kapat();
    EXPECT_FALSE(y->var_mi(n->pen()));
    EXPECT_GT(kabuk->yazma, 0);  // the defaults were stored on close
}

TEST_F(NestPenceresiTest, UyariKutulariUyariSimgesiyleAcilir) {
    ac();
    // The unsigned .nrp2 question: its box carries the warning icon.
    soruyu_yanitla("cancel");
    komut_calistir(*n, "_makine_aktar", {"nrp2", "0"});
    ASSERT_NE(soru_metni.find("REDDEDEBİLİR"), std::string::npos) << soru_metni;
    EXPECT_NE(soru_simgesi.find("warning"), std::string::npos) << soru_simgesi;
    // A warning box asked for by Tk's own name (the plate-count stock limit).
    soruyu_yanitla("ok");
    n->kutular.mesaj(n->pen(), "warning", "Plaka adedi", "Stokta DKP için 2 plaka var; en fazla 1 olabilir.");
    EXPECT_EQ(soru_metni, "Stokta DKP için 2 plaka var; en fazla 1 olabilir.");
    EXPECT_NE(soru_simgesi.find("warning"), std::string::npos) << soru_simgesi;
}

TEST_F(NestPenceresiTest, SimulasyonTekKareZinciriIleOynar) {
    ac();
    n->yol_goster_var.ata(true);
    n->_yol_goster_degisti();
    ASSERT_TRUE(n->tv.sim.has_value());
    // Start, stop and start again at once: each start draws one frame at
    // once (0.004 each), and one chain of frames follows.
    const double once = n->sim_var.al();
    n->_sim_oynat();
    n->_sim_oynat();
    n->_sim_oynat();
    const double bas = n->sim_var.al();
    EXPECT_NEAR(bas - once, 2 * 0.004, 1e-9);
    // Six more frames, however long a busy machine takes for them. One chain
    // draws a frame at most every 30 ms (a timer never fires early, a slow
    // machine only makes it later); three chains would draw three as often.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(y->bekle([&] { return n->sim_var.al() - bas > 6 * 0.004 - 1e-9; }, 60000ms));
    const auto gecen = std::chrono::steady_clock::now() - t0;
    n->_sim_duraklat();
    const double dur = n->sim_var.al();
    const long kare = std::lround((dur - bas) / 0.004);
    EXPECT_NEAR(dur - bas, static_cast<double>(kare) * 0.004, 1e-9);
    EXPECT_GE(gecen, (kare - 1) * 30ms);
    const int cizim = n->tam_cizim_sayisi;
    y->bekle([] { return false; }, 150ms);
    EXPECT_EQ(n->tam_cizim_sayisi, cizim);  // no frame after the stop
    EXPECT_EQ(n->sim_var.al(), dur);
    // A change of the job drops the record; the path is drawn from a new plan.
    n->_degisiklik();
    EXPECT_TRUE(n->tv.sim.has_value());  // rebuilt by the redraw (the switch is on)
    EXPECT_FALSE(n->tv.sim->oynuyor);
}

TEST_F(NestPenceresiTest, TekerlekPatlamasiBirKezYakinlastirirBuyukDegisimSigdirir) {
    ac();
    const double olcek = n->tv.g.olcek;
    const int hizli = n->hizli_cizim_sayisi;
    for (int i = 0; i < 5; ++i) n->_tekerlek(200 + i, 150, 120);
    ASSERT_TRUE(y->bekle([&] { return n->_elle_yakinlasti; }, velmorak::test::BEKLEME));
    EXPECT_NEAR(n->tv.g.olcek, olcek * std::pow(1.2, 5), 1e-9);
    EXPECT_EQ(n->hizli_cizim_sayisi, hizli + 1);
    // Zoomed by hand: a clear resize only redraws; after a fit it re-fits.
    y->cagir("wm", "geometry", n->pen(), "1000x700+0+0");
    y->bekle([] { return false; }, 300ms);
    EXPECT_NEAR(n->tv.g.olcek, olcek * std::pow(1.2, 5), 1e-9);
    n->_tam_gorunum();
    const double sigan = n->tv.g.olcek;
    y->cagir("wm", "geometry", n->pen(), "1300x800+0+0");
    ASSERT_TRUE(y->bekle([&] { return n->tv.g.olcek != sigan; }, velmorak::test::BEKLEME));
    EXPECT_FALSE(n->_elle_yakinlasti);
}

TEST_F(NestPenceresiTest, HicKaydedilmemisIsteEvetKaydetmeSorar) {
    n->_parcalari_sil({});  // nothing chosen: no change
    EXPECT_FALSE(n->is_->degisti);
    n->_proje_ac(yol);
    n->is_->dosya_yolu.reset();
    n->_parcalari_sil({1});
    ASSERT_TRUE(n->is_->degisti);
    // Yes on a job without a file: the save dialog; cancelling it keeps the window.
    dosya_cevabi = "";
    soruyu_yanitla("yes");
    n->_kapat();
    EXPECT_TRUE(y->var_mi(n->pen()));
    // Yes again, the dialog answers a path: saved, then closed.
    dosya_cevabi = (klasor / "yeni.nest").string();
    soruyu_yanitla("yes");
    n->_kapat();
    EXPECT_FALSE(y->var_mi(n->pen()));
    EXPECT_TRUE(std::filesystem::exists(dosya_cevabi));
}

TEST_F(NestPenceresiTest, YeniPencereDegismemisIsVeDurumCubugu) {
    EXPECT_FALSE(n->is_->degisti);
    // The first refresh, 100 ms after construction, titles the window.
    // (Waited for in any language; the English run reads the title in English.)
    const std::string son = " - VELMORAK";
    y->bekle([&] {
        const std::string b = y->cagir("wm", "title", n->pen()).metin();
        return b.size() > son.size() && b.compare(b.size() - son.size(), son.size(), son) == 0;
    }, velmorak::test::BEKLEME);
    EXPECT_EQ(y->cagir("wm", "title", n->pen()).metin(), "Yeni iş - VELMORAK");
    EXPECT_EQ(y->cagir(n->durum_sag, "cget", "-text").metin(), "0,00, 0,00");
    EXPECT_EQ(n->aralik_var.al(), sayi_metni(n->is_->ayarlar["parca_araligi"].get<double>()) + "mm");
    n->log("Sistem satırı", true);
    const std::string sistem = y->cagir(n->log_sistem, "get", "1.0", "end").metin();
    ASSERT_GE(sistem.size(), 10u);
    EXPECT_EQ(sistem.substr(2, 1), ":");
    EXPECT_EQ(sistem.substr(8), "  Sistem satırı\n\n");
    const std::string cizim = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(cizim.find("Yerleşim programı hazır."), std::string::npos);
    EXPECT_EQ(cizim.find("Sistem satırı"), std::string::npos);
    // The log tabs with their icons, the logs in a monospaced font, and the
    // ruler corner a 22 x 18 canvas.
    const std::string nb = y->cagir("winfo", "parent", n->log_cizim).metin();
    EXPECT_EQ(y->cagir(nb, "tabs").metinler(), (std::vector<std::string>{n->log_cizim, n->log_sistem}));
    for (const auto& [w, baslik] : {std::pair{n->log_cizim, "Çizim"}, std::pair{n->log_sistem, "Sistem"}}) {
        EXPECT_EQ(y->cagir(nb, "tab", w, "-text").metin(), baslik);
        EXPECT_FALSE(y->cagir(nb, "tab", w, "-image").metin().empty()) << baslik;
        EXPECT_EQ(y->cagir(nb, "tab", w, "-compound").metin(), "left");
        EXPECT_TRUE(y->cagir("font", "metrics", y->cagir(w, "cget", "-font"), "-fixed").mantik()) << baslik;
        EXPECT_EQ(y->cagir(w, "cget", "-state").metin(), "disabled");
    }
    const std::string kose = n->orta_cerceve + ".ust.kose";
    EXPECT_EQ(y->cagir("winfo", "class", kose).metin(), "Canvas");
    EXPECT_EQ(y->cagir("winfo", "reqwidth", kose).tam(), 22);
    EXPECT_EQ(y->cagir("winfo", "reqheight", kose).tam(), 18);
    // The first refresh drew the default stock sheet with its "Sonuç1".
    bool sonuc = false;
    for (const std::string& id : y->cagir(n->tuval, "find", "all").metinler())
        if (y->cagir(n->tuval, "type", id).metin() == "text" &&
            y->cagir(n->tuval, "itemcget", id, "-text").metin() == "Sonuç1")
            sonuc = true;
    EXPECT_TRUE(sonuc);
}

// A project whose common-edge group names a copy the sheet lacks opens with
// a warning naming the sheet and the group; the copy stays in the plan.
TEST_F(NestPenceresiTest, GecersizOrtakKenarGrubuAcilistaSoylenir) {
    Is is_ = ornek::iki_levhali();
    ASSERT_FALSE(is_.levhalar.empty());
    is_.levhalar[0].ortak_gruplar = {Json{{"indeksler", {0, 99}}}};
    const std::string bozuk = (klasor / "grup.nest").string();
    is_.kaydet(bozuk);
    soruyu_yanitla("ok");
    n->_proje_ac(bozuk);
    const std::string beklenen = "Levha 1, ortak kenar grubu [0, 99]: levhada olmayan bir kopyayı gösteriyor (kopya 99";
    EXPECT_EQ(soru_metni.rfind(beklenen, 0), 0u) << soru_metni;
    const std::string sistem = y->cagir(n->log_sistem, "get", "1.0", "end").metin();
    EXPECT_NE(sistem.find(beklenen), std::string::npos) << sistem;
    // The copies of the group are in the plan like the others.
    const KesimPlani plan = kesim_plani(*n->is_, n->is_->levhalar[0]);
    Levha ayri = n->is_->levhalar[0];
    ayri.ortak_gruplar.clear();
    EXPECT_EQ(plan.toplamlar().delme, kesim_plani(*n->is_, ayri).toplamlar().delme);
}

namespace {

// Whether every picture on the list canvas `c` is white all over: the
// empty place a picture takes until it is made.
bool resimler_bos(tk::Yorumlayici& y, const std::string& c) {
    bool var = false;
    for (const std::string& i : y.cagir(c, "find", "withtag", "olcekleme_disi").metinler()) {
        if (y.cagir(c, "type", i).metin() != "image") continue;
        var = true;
        std::istringstream veri(y.cagir(y.cagir(c, "itemcget", i, "-image").metin(), "data").metin());
        for (std::string p; veri >> p;) {
            std::erase_if(p, [](char k) { return k == '{' || k == '}'; });
            if (!p.empty() && p != "#ffffff") return false;
        }
    }
    return var;
}

}  // namespace

// Opening a job whose part is costly to turn into the engine's regions or
// to draw draws it at once and leaves that work to workers: when the opening
// returns the window's own engine has made no shape and the panels' pictures
// of the part and of its sheet are empty places; the overlap marks and the
// pictures come when the workers' answers do. A job opened while a check of
// the one before still runs never gets that job's answer.
TEST_F(NestPaneliSoruTest, PahaliParcaliIsPencereyiBeklemez) {
    SolPanel* sol = sol_paneli(*n);
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sol && sag);
    std::vector<std::string> kutular;
    n->kutular.mesaj = [&](const std::string&, const std::string&, const std::string& b, const std::string& m) {
        kutular.push_back(b + ": " + m);
    };
    // Two overlapping copies and, apart, enough more that the sheet's
    // picture is past its bound too.
    Is agir = ornek::yildiz_isi(1200, 150.0, 22);
    ASSERT_TRUE(arka_denetim_gerekir(agir, agir.levhalar[0]));
    ASSERT_GT(levha_resmi_noktasi(agir, agir.levhalar[0]), ARKA_LEVHA_RESMI_NOKTASI);
    const std::string agir_yol = (klasor / "yildiz.nest").string();
    agir.kaydet(agir_yol);
    n->_proje_ac(agir_yol);
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
    EXPECT_GT(n->tam_cizim_sayisi, 0);
    EXPECT_TRUE(resimler_bos(*y, sol->liste));
    EXPECT_TRUE(resimler_bos(*y, sag->levha_liste));
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
    EXPECT_EQ(n->tv.cakisanlar, (std::set<int>{0, 1}));
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
    EXPECT_NE(y->cagir(n->durum_sol, "cget", "-text").metin(), t("Çakışmalar denetleniyor…"));
    EXPECT_FALSE(resimler_bos(*y, sol->liste));
    EXPECT_FALSE(resimler_bos(*y, sag->levha_liste));

    // The same star, its copies apart, opened while the check of the
    // overlapping job still runs (each job opened makes the worker's engine
    // again, which takes it past the window's wait): that answer is not this
    // job's, and the sheet shown is checked after it.
    // A star of many more points: its regions take the worker well past
    // the wait on any machine.
    const std::string cok_uclu_yol = (klasor / "yildiz_cok_uclu.nest").string();
    ornek::yildiz_isi(8000, 150.0).kaydet(cok_uclu_yol);
    Is ayri = ornek::yildiz_isi(1200, 600.0);
    const std::string ayri_yol = (klasor / "yildiz_ayri.nest").string();
    ayri.kaydet(ayri_yol);
    n->_proje_ac(cok_uclu_yol);
    ASSERT_TRUE(n->arka_plan_isi_var());
    n->_proje_ac(ayri_yol);
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, velmorak::test::BEKLEME));
    EXPECT_TRUE(n->tv.cakisanlar.empty());

    // A sheet of plain parts is checked and drawn on the window's own
    // thread, as before, and answers with the refresh.
    n->_proje_ac(yol);
    EXPECT_FALSE(n->arka_plan_isi_var());
    EXPECT_GT(n->motor->sekiller->size(), 0u);
    EXPECT_FALSE(resimler_bos(*y, sol->liste));
    EXPECT_EQ(kutular, std::vector<std::string>{});
}

// The outputs' overlap check of sheets of costly parts (G-code, packages,
// DXF and send ask it first) runs on the worker of the sheet's own check,
// after it and with its engine: the window's engine makes no shape, a small
// window with "İptal" stands while it runs, and the check finds what the
// engine finds (the sheet whose copies overlap, not the one whose copies
// are apart). "İptal" gives the output up and asks nothing; the sheet's
// own check still brings its marks.
TEST_F(NestPenceresiTest, CiktiDenetimiPahaliParcadaIscide) {
    Is agir = ornek::yildiz_isi(1200, 150.0);
    Levha ayri(0, 3000.0, 1500.0);
    ayri.parcalar.push_back(Yerlesim{0, 0.0, false, 100.0, 100.0});
    ayri.parcalar.push_back(Yerlesim{0, 0.0, false, 600.0, 100.0});
    agir.levhalar.push_back(ayri);
    agir.parcalar[0]->adet = 4;
    const std::string agir_yol = (klasor / "yildiz_cikti.nest").string();
    agir.kaydet(agir_yol);
    std::vector<std::string> sorular;
    cikti_durumu(*n).evet_hayir = [&](const std::string& b, const std::string& m) {
        sorular.push_back(b + ": " + m);
        return false;
    };
    const std::string bekleme = n->pen() == "." ? ".arka_is" : n->pen() + ".arka_is";
    // What the window shows while the check runs, seen from inside its wait.
    std::vector<std::string> gorulen;
    auto gor = [&] {
        gorulen.push_back(y->var_mi(bekleme + ".iptal") ? y->cagir(bekleme + ".iptal", "cget", "-text").metin()
                                                        : std::string("-"));
    };

    // The worker held by a check of the test's own until `birak` is set,
    // so that the output's check waits for it as for the sheet's own.
    std::promise<void> birak;
    auto tut = [&] {
        birak = std::promise<void>();
        std::shared_future<void> f = birak.get_future().share();
        ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
        ASSERT_TRUE(n->cakisma_denetcisi().calistir(*n->is_, "tut", [f](Motor&) { f.wait(); }));
    };

    n->_proje_ac(agir_yol);
    tut();
    tk::Zamanlayici z = y->sonra(0, [&] {
        gor();
        birak.set_value();
    });
    EXPECT_FALSE(_cakisma_uyarisi(*n, {0, 1}));
    EXPECT_EQ(gorulen, std::vector<std::string>{t("İptal")});
    EXPECT_FALSE(y->var_mi(bekleme));
    EXPECT_EQ(sorular, std::vector<std::string>{"Çakışma: Şu yerleşimlerde çakışan/taşan parça var: [1]\nYine de "
                                                "dışa aktarılsın mı?"});
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
    // The sheet apart alone: nothing to ask.
    sorular.clear();
    EXPECT_TRUE(_cakisma_uyarisi(*n, {1}));
    EXPECT_EQ(sorular, std::vector<std::string>{});
    EXPECT_EQ(n->motor->sekiller->size(), 0u);

    // Given up while it waits: nothing is asked, and the sheet's own check
    // still brings its marks.
    tut();
    gorulen.clear();
    z = y->sonra(0, [&] {
        gor();
        if (y->var_mi(bekleme + ".iptal")) y->cagir(bekleme + ".iptal", "invoke");
        birak.set_value();
    });
    EXPECT_FALSE(_cakisma_uyarisi(*n, {0, 1}));
    EXPECT_EQ(gorulen, std::vector<std::string>{t("İptal")});
    EXPECT_FALSE(y->var_mi(bekleme));
    EXPECT_EQ(sorular, std::vector<std::string>{});
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
    n->_degisiklik();
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var(); }, 120000ms));
    EXPECT_EQ(n->tv.cakisanlar, (std::set<int>{0, 1}));
    EXPECT_EQ(n->motor->sekiller->size(), 0u);
}

// The close box pressed while the window waits for its worker (the grab
// does not hold the window manager's close). A changed job asks its
// question first, over the wait: Cancel leaves the wait to go on and the
// output to ask what it asks; No gives it up. The wait given up (also for
// an unchanged job) as its "İptal" does, the output asks nothing, the
// window stands until the code that waited has returned, and then closes.
TEST_F(NestPenceresiTest, BeklerkenKapatmaBeklemeyiBirakirSonraKapatir) {
    const std::string agir_yol = agir_is();
    std::vector<std::string> sorular;
    cikti_durumu(*n).evet_hayir = [&](const std::string& b, const std::string&) {
        sorular.push_back(b);
        return true;
    };
    const std::string pen = n->pen();
    const std::string bekleme = pen + ".arka_is";
    auto tut = [&] { isciyi_tut(*n); };
    // The window manager's close, as it reaches the window.
    auto kapat_kutusu = [&] {
        y->cagir("uplevel", "#0", y->cagir("wm", "protocol", pen, "WM_DELETE_WINDOW").metin());
    };
    bool bekleme_vardi = false;
    auto bekleyince_kapat = [&] {
        return y->sonra(0, [&] {
            bekleme_vardi = y->var_mi(bekleme);
            kapat_kutusu();
            birak.set_value();
        });
    };

    n->_proje_ac(agir_yol);
    // A changed job: the question comes over the wait; Cancel keeps the
    // window, and the check goes on to name the overlapping copies.
    n->is_->degisti = true;
    tut();
    soruyu_yanitla("cancel");
    bool soru_beklerken = false;
    tk::Zamanlayici z = y->sonra(0, [&] {
        bekleme_vardi = y->var_mi(bekleme);
        kapat_kutusu();
        soru_beklerken = soru_metni == t("Değişiklikler kaydedilsin mi?") && y->var_mi(bekleme);
        birak.set_value();
    });
    EXPECT_TRUE(_cakisma_uyarisi(*n, {0}));
    EXPECT_TRUE(bekleme_vardi);
    EXPECT_TRUE(soru_beklerken);
    EXPECT_TRUE(y->var_mi(pen));
    EXPECT_FALSE(y->var_mi(bekleme));
    EXPECT_EQ(sorular, std::vector<std::string>{"Çakışma"});
    y->pompala();
    EXPECT_TRUE(y->var_mi(pen));
    EXPECT_TRUE(n->is_->degisti);
    sorular.clear();

    // The program's close (its root window's close box) while the wait
    // stands: given up the same way, and the program's close runs once the
    // wait has returned, the job window still whole then.
    tut();
    bool programi_kapat = false, kapanirken_pencere = false, donmustu = false;
    z = y->sonra(0, [&] {
        tk::kapanis_iste(*y, ".", [&] {
            programi_kapat = true;
            kapanirken_pencere = y->var_mi(pen);
            EXPECT_TRUE(donmustu);
        });
        birak.set_value();
    });
    EXPECT_FALSE(_cakisma_uyarisi(*n, {0}));
    donmustu = true;
    EXPECT_FALSE(programi_kapat);
    EXPECT_TRUE(y->bekle([&] { return programi_kapat; }, velmorak::test::BEKLEME));
    EXPECT_TRUE(kapanirken_pencere);

    // Unchanged: given up, then closed.
    n->is_->degisti = false;
    tut();
    z = bekleyince_kapat();
    EXPECT_FALSE(_cakisma_uyarisi(*n, {0}));
    EXPECT_TRUE(bekleme_vardi);
    EXPECT_TRUE(y->var_mi(pen));
    EXPECT_EQ(sorular, std::vector<std::string>{});
    EXPECT_TRUE(y->bekle([&] { return !y->var_mi(pen); }, velmorak::test::BEKLEME));
}

// A G-code export of a changed job, its close box pressed while the
// export's first wait stands (the check of the sheet, on the worker): the
// question comes at once, and "İptal" takes the close back, so the export
// goes on, asks what it asks and writes its file; the window and the
// job's changes stand.
TEST_F(NestPenceresiTest, DisaAktarirkenKapatmaGeriAlinincaDosyaYazilir) {
    const std::string agir_yol = agir_is();
    n->_proje_ac(agir_yol);
    ASSERT_EQ(n->tv.aktif, 0);
    n->is_->degisti = true;
    std::vector<std::string> sorular;
    cikti_durumu(*n).evet_hayir = [&](const std::string& b, const std::string&) {
        sorular.push_back(b);
        return true;
    };
    cikti_durumu(*n).form = [](dialogs::AyarFormu f) -> std::optional<Json> { return f.degerler; };
    const std::filesystem::path hedef = klasor / "kapanis.nc";
    dosya_cevabi = hedef.string();
    const std::string pen = n->pen();
    const std::string bekleme = pen + ".arka_is";
    isciyi_tut(*n);
    soruyu_yanitla("cancel");
    bool bekleme_vardi = false;
    std::string kapanis_sorusu;
    tk::Zamanlayici z = y->sonra(0, [&] {
        bekleme_vardi = y->var_mi(bekleme);
        y->cagir("uplevel", "#0", y->cagir("wm", "protocol", pen, "WM_DELETE_WINDOW").metin());
        kapanis_sorusu = soru_metni;
        // the box that tells the files written
        soruyu_yanitla("ok");
        birak.set_value();
    });
    komut_calistir(*n, "_gkod_aktar", {"0"});
    EXPECT_TRUE(bekleme_vardi);
    EXPECT_EQ(kapanis_sorusu, t("Değişiklikler kaydedilsin mi?"));
    EXPECT_EQ(soru_basligi, t("G-kodu"));
    EXPECT_EQ(sorular, std::vector<std::string>{"Çakışma"});
    ASSERT_TRUE(std::filesystem::exists(hedef));
    EXPECT_NE(oku(hedef).find("M30"), std::string::npos);
    y->pompala();
    EXPECT_TRUE(y->var_mi(pen));
    EXPECT_TRUE(n->is_->degisti);
}

// The waiting window taken down by another hand (a second wait of the
// window puts its own in its place, a close takes its windows): the wait
// ends as given up at once, and the work it waited for never runs for it.
TEST_F(NestPenceresiTest, BeklemePenceresiBaskaElleGidinceBeklemeBiter) {
    const std::string agir_yol = agir_is();
    n->_proje_ac(agir_yol);
    isciyi_tut(*n);
    const std::string bekleme = n->pen() + ".arka_is";
    bool vardi = false, birakildi = false;
    tk::Zamanlayici birakan;
    tk::Zamanlayici z = y->sonra(0, [&] {
        vardi = y->var_mi(bekleme);
        if (vardi) y->cagir("destroy", bekleme);
        // the worker let go a while later: a wait still standing would
        // then see its work done
        birakan = y->sonra(500, [&] {
            birakildi = true;
            birak.set_value();
        });
    });
    bool calisti = false;
    EXPECT_FALSE(n->iscide_calistir("Parça şekilleri hazırlanıyor…", [&calisti](Motor&) { calisti = true; }));
    EXPECT_TRUE(vardi);
    EXPECT_FALSE(birakildi);
    ASSERT_TRUE(y->bekle([&] { return birakildi; }, velmorak::test::BEKLEME));
    ASSERT_TRUE(y->bekle([&] { return !n->arka_plan_isi_var() && !n->cakisma_denetcisi().calisiyor(); },
                         velmorak::test::BEKLEME));
    EXPECT_FALSE(calisti);
}

// Each road that waits for work off the window's thread, closed while it
// waits by the job window's close box and by the program's close, with a
// second job open holding an unsaved edit. The job windows are held as the
// program holds them (the last owner let go as the window goes), so code
// that read its window after the close would read freed memory. After
// each: the road did nothing (the output, which has no "İptal", its work
// and then the close), the costly job closes without a question (it is
// unchanged), the second job stands whole with its edit, and the
// program's close asks about the changed job and ends once it is answered.
TEST_F(NestPenceresiTest, BekleyenYolKapatilincaDigerIsKalir) {
    const std::string agir_yol = agir_is();
    tuval_araclarini_bagla();
    duzenleme_diyaloglari().iskelet = [](NestPenceresi&, const Json&) -> std::optional<Json> {
        return Json::object();
    };
    struct Kancalar {
        ~Kancalar() {
            duzenleme_diyaloglari() = {};
            nest_kancalari().orta_araclar = nullptr;
        }
    } kancalar;
    // The program's job windows, each let go by its window's <Destroy>.
    std::vector<std::shared_ptr<NestPenceresi>> acik;
    auto agir_ac = [&]() -> NestPenceresi& {
        std::shared_ptr<NestPenceresi> p = pencere_ac();
        const std::string pen = p->pen();
        std::weak_ptr<NestPenceresi> z = p;
        y->bagla(pen, "<Destroy>", [&acik, z, pen](tk::Olay& o) {
            if (o.widget != pen) return;
            if (auto s = z.lock()) std::erase(acik, s);
        }, true);
        acik.push_back(p);
        p->_proje_ac(agir_yol);
        return *p;
    };
    // The second job, an edit of it not saved.
    std::size_t ikinci_adet = 0;
    auto ikinci_is = [&] {
        if (ikinci_adet > 0 && y->var_mi(n->pen())) return;  // it stands, its edit with it
        if (!y->var_mi(n->pen())) n = pencere_ac(&kabuk);
        ac();
        n->_kaydet_geri();
        n->is_->levhalar[0].parcalar.pop_back();
        n->is_->degisti = true;
        n->_degisiklik();
        ikinci_adet = n->is_->levhalar[0].parcalar.size();
    };
    const std::string ikinci_dosya = oku(yol);
    // The program's close as the program runs it: every job window closed
    // as its close does, the last opened first; it ends once none stands.
    bool program_bitti = false;
    auto cikis = [&] {
        std::vector<NestPenceresi*> sira{n.get()};
        for (const auto& p : acik) sira.push_back(p.get());
        for (auto it = sira.rbegin(); it != sira.rend(); ++it) {
            const std::string pen = (*it)->pen();
            (*it)->_kapat();
            if (y->var_mi(pen)) return;
        }
        program_bitti = true;
    };

    std::atomic<bool> yazildi{false};
    const struct {
        const char* ad;
        std::function<void(NestPenceresi&)> yap;
        bool iscide;  // waits for the worker (else for a thread of its own)
    } yollar[] = {
        {"best place (the part's shapes made)",
         [](NestPenceresi& p) {
             p.tv.secili = {1};
             p.tuval_etkilesimi->_en_iyi_yere();
         },
         true},
        // By its key, and the key pressed again once the wait is given up
        // (the close asked, not run yet): the second press begins no road
        // of its own.
        {"best place by its key, pressed again",
         [&](NestPenceresi& p) {
             p.tv.secili = {1};
             y->cagir("focus", "-force", p.tuval);
             y->cagir("event", "generate", p.tuval, "<KeyPress>", "-keysym", "b");
             y->cagir("event", "generate", p.tuval, "<KeyPress>", "-keysym", "b");
         },
         true},
        {"skeleton lines (the engine)", [](NestPenceresi& p) { komut_calistir(p, "_iskelet"); }, true},
        {"an output",
         [&](NestPenceresi& p) {
             std::shared_future<void> f = birak.get_future().share();
             // Its files go in place only once its work has ended, not given up.
             if (arkada_yap(p, "Makine dosyaları hazırlanıyor…", 1,
                            [f](std::atomic<std::size_t>& yapilan, const std::atomic<bool>&) {
                                f.wait();
                                ++yapilan;
                            }))
                 yazildi = true;
             // As an output does once its wait is over.
             p.log(agir_yol);
         },
         false},
        // A real export, given up at its first wait (the check of its plans).
        {"a G-code export", [](NestPenceresi& p) { komut_calistir(p, "_gkod_aktar", {"1"}); }, false},
    };
    for (const auto& r : yollar) {
        for (const bool program : {false, true}) {
            SCOPED_TRACE(std::string(r.ad) + (program ? ", the program's close" : ", the close box"));
            ikinci_is();
            NestPenceresi& p = agir_ac();
            ASSERT_NE(p.tuval_etkilesimi, nullptr);
            const std::string pen = p.pen();
            const std::shared_ptr<Is> is_ = p.is_;
            const Yerlesim once = is_->levhalar[0].parcalar[1];
            if (r.iscide) {
                isciyi_tut(p);
                // Nothing made anywhere yet: the star's base is made on the
                // worker, under the waiting window.
                TemelDeposu::ortak().temizle();
            } else {
                birak = std::promise<void>();
            }
            // A question of the costly job would be answered "cancel" (and
            // seen); the program's close asks about the second job.
            soruyu_yanitla(program ? "no" : "cancel", program ? "" : pen);
            bool bekleme_vardi = false, sonra_basladi = false;
            const std::string bekleme = pen + ".arka_is";
            std::string ilk_bekleme;
            // A wait that begins after the close (a waiting window of its
            // own) is a road after the close: seen, and given up as its
            // window going gives it up, so the road returns.
            std::function<void()> gozle;
            tk::Zamanlayici gozcu;
            gozle = [&] {
                if (y->var_mi(bekleme) && y->cagir("winfo", "id", bekleme).metin() != ilk_bekleme) {
                    sonra_basladi = true;
                    y->cagir("destroy", bekleme);
                }
                gozcu = y->sonra(20, gozle);
            };
            tk::Zamanlayici z = y->sonra(0, [&] {
                bekleme_vardi = y->var_mi(bekleme);
                if (bekleme_vardi) ilk_bekleme = y->cagir("winfo", "id", bekleme).metin();
                birak.set_value();
                if (program)
                    tk::kapanis_iste(*y, ".", cikis);
                else
                    y->cagir("uplevel", "#0", y->cagir("wm", "protocol", pen, "WM_DELETE_WINDOW").metin());
                gozle();
            });
            r.yap(p);
            EXPECT_TRUE(bekleme_vardi);
            EXPECT_FALSE(sonra_basladi) << "a wait began after the close";
            EXPECT_TRUE(y->bekle([&] { return !y->var_mi(pen); }, velmorak::test::BEKLEME));
            gozcu.iptal();
            EXPECT_TRUE(acik.empty());
            // Given up: the copy stands where it stood, and the job
            // unchanged closed without a question.
            EXPECT_EQ(is_->levhalar[0].parcalar[1].x, once.x);
            EXPECT_TRUE(is_->levhalar[0].iskelet.empty());
            EXPECT_FALSE(is_->degisti);
            EXPECT_FALSE(yazildi.exchange(false));
            if (program) {
                EXPECT_TRUE(y->bekle([&] { return program_bitti; }, velmorak::test::BEKLEME));
                EXPECT_EQ(soru_dugmeleri, "yes/no/cancel");
                EXPECT_FALSE(y->var_mi(n->pen()));
            } else {
                // (a question would have been answered "cancel", and the
                // window would stand)
                EXPECT_EQ(soru_metni, "");
                EXPECT_TRUE(y->var_mi(n->pen()));
            }
            // The second job whole, its edit with it, its file untouched.
            EXPECT_TRUE(n->is_->degisti);
            EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), ikinci_adet);
            EXPECT_EQ(oku(yol), ikinci_dosya);
            program_bitti = false;
        }
    }
}

namespace {

// The program as it runs: its shell, and job windows it opens itself.
class NestKabukKapanisi : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        klasor = std::filesystem::temp_directory_path() / ("nest_kabuk_kapanisi_" + std::to_string(::getpid()));
        std::filesystem::remove_all(klasor);
        std::filesystem::create_directories(klasor);
        app::kancalar() = {};
        kabuga_bagla();
    }
    void TearDown() override {
        TkTest::TearDown();
        app::kancalar() = {};
        std::error_code hk;
        std::filesystem::remove_all(klasor, hk);
    }
    app::UygulamaSecenekleri secenekler() const {
        app::UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "ayarlar.json";
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        s.tek_kopya_dinle = false;
        app::Kutular kt;
        kt.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
            ADD_FAILURE() << baslik << ": " << metin;
        };
        kt.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
            ADD_FAILURE() << baslik << ": " << metin;
            return false;
        };
        kt.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
        s.kutular = kt;
        return s;
    }
    bool kok_var() {
        try {
            return y->var_mi(".");
        } catch (const std::exception&) {
            return false;
        }
    }
    std::filesystem::path klasor;
};

}  // namespace

// A job with unsaved changes whose window waits for its worker, closed by
// its close box or by the program's close (the window manager's close is
// not held by the grab), and closed again by the other while the first
// close's question stands: the job window asks "Değişiklikler kaydedilsin
// mi?" once on every road. "Hayır" gives the wait up and the close goes on
// without asking again (the window goes; the program's close ends the
// program); "İptal" leaves the wait to finish, the window and the program
// standing.
TEST_F(NestKabukKapanisi, BeklemeUstundeDegisiklikSorusuBirKezSorulur) {
    enum class Kapanis { yok, kutusu, program };
    const struct {
        const char* ad;
        Kapanis ilk, soruda;
        std::optional<bool> cevap;
    } yollar[] = {
        {"its close box, No", Kapanis::kutusu, Kapanis::yok, false},
        {"the program's close, No", Kapanis::program, Kapanis::yok, false},
        {"its close box, the program's close over the question, Cancel", Kapanis::kutusu, Kapanis::program,
         std::nullopt},
        {"the program's close, its close box over the question, Cancel", Kapanis::program, Kapanis::kutusu,
         std::nullopt},
    };
    for (const auto& yol : yollar) {
        SCOPED_TRACE(yol.ad);
        // Each road on a program of its own: the program's close ends it.
        if (&yol != &yollar[0]) y = std::make_unique<tk::Yorumlayici>();
        app::Uygulama u(*y, secenekler());
        std::weak_ptr<app::NestPenceresi> w = u._yerlesim_ac(ornek::iki_levhali());
        auto* n = dynamic_cast<NestPenceresi*>(w.lock().get());
        ASSERT_NE(n, nullptr);
        const std::string pen = n->pen();
        n->is_->degisti = true;
        std::function<void()> soruda;
        std::vector<std::string> sorular;
        n->kutular.evet_hayir_iptal = [&](const std::string&, const std::string&,
                                          const std::string& metin) -> std::optional<bool> {
            sorular.push_back(metin);
            if (auto f = std::exchange(soruda, nullptr)) f();
            return yol.cevap;
        };
        const auto kapat = [&](Kapanis k) {
            if (k == Kapanis::kutusu)
                y->cagir("uplevel", "#0", y->cagir("wm", "protocol", pen, "WM_DELETE_WINDOW").metin());
            else if (k == Kapanis::program)
                u.cikis_iste();
        };
        soruda = [&] { kapat(yol.soruda); };
        std::promise<void> birak;
        std::shared_future<void> f = birak.get_future().share();
        bool bekleme_vardi = false;
        tk::Zamanlayici z = y->sonra(0, [&] {
            bekleme_vardi = y->var_mi(pen + ".arka_is");
            kapat(yol.ilk);
            birak.set_value();
        });
        const bool bitti = n->iscide_calistir("Çakışmalar denetleniyor…", [f](Motor&) { f.wait(); });
        EXPECT_TRUE(bekleme_vardi);
        EXPECT_EQ(bitti, !yol.cevap.has_value());
        if (yol.cevap) {
            // The window goes once the code that waited has returned.
            if (yol.ilk == Kapanis::program)
                EXPECT_TRUE(y->bekle([&] { return !kok_var(); }, velmorak::test::BEKLEME));
            else
                EXPECT_TRUE(y->bekle([&] { return !y->var_mi(pen); }, velmorak::test::BEKLEME));
            EXPECT_TRUE(w.expired());
        } else {
            y->pompala();
            EXPECT_TRUE(y->var_mi(pen));
            EXPECT_TRUE(n->is_->degisti);
        }
        EXPECT_EQ(sorular, std::vector<std::string>{"Değişiklikler kaydedilsin mi?"});
        if (kok_var())
            for (auto& p : u.nestler)
                if (p && y->var_mi(p->pen())) y->cagir("destroy", p->pen());
    }
}
