// The output commands on the sample job in a real nesting window (Xvfb):
// every export writes the expected files into a temporary folder (DXF read
// back by ezdxf, packages by our package reader, G-code checked line by
// line), names taken from a job name holding "/" and ".." stay in the
// chosen folder, equal part names get "_2", a removed G-code template falls
// back with a log line, a layer speed of 0 is refused naming the layer and
// leaves no file, the price summary window shows the job summary's figures,
// the quote reaches the preview as PDF bytes without leaving pictures
// behind, the report is written as CSV and XLSX.
#include "ortak/kutu_kaydi.h"
#include "nest_window/cikti.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/tuval_mantik.h"

#include "app/fiyat_ayarlari.h"
#include "app/uygulama.h"
#include "phone/telefon_kabuk.h"
#include "cam/kesim_plani.h"
#include "core/arka_is.h"
#include "core/text.h"
#include "cam/lazer_post.h"
#include "cam/makine_ciktisi.h"
#include "cam/nest_cikti.h"
#include "cam/parametre.h"
#include "nest_rapor/is_ozeti.h"
#include "quote/bicim.h"
#include "dialogs/gui_ortak.h"
#include "ortak/ezdxf_betigi.h"
#include "ortak/gecici_klasor.h"
#include "ortak/veri.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <tuple>
#include <thread>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct TestKabugu : Kabuk {
    Json a = Json::object();
    app::FiyatDegiskenleri* fiyat = nullptr;  // the price tool's variables, when the test makes them
    Json* ayarlar() override { return &a; }
    void ayarlari_yaz() override {}
    void son_dosya_ekle(const std::string&) override {}
    app::FiyatDegiskenleri* fiyat_degiskenleri() override { return fiyat; }
};

std::string oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::vector<std::string> dosyalar(const fs::path& k) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(k)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// ezdxf's reading of a DXF: audit errors and the entity count; none when
// ezdxf is missing.
std::optional<std::pair<int, int>> ezdxf(const fs::path& dosya) {
    return velmorak::test::ezdxf_iki_sayi(
        "d = ezdxf.readfile(sys.argv[1])\nprint(len(d.audit().errors), len(d.modelspace()))\n", dosya);
}

// The outlines of a DXF's cut layer as ezdxf reads them: closed entities
// count one each, open ones (lines, arcs) joined end to end into chains;
// and the entities ezdxf reads as empty (an ellipse whose start parameter
// is a hair below 0 is one). None when ezdxf is missing.
std::optional<std::pair<int, int>> ezdxf_konturlari(const fs::path& dosya) {
    return velmorak::test::ezdxf_iki_sayi(
        "import math\n"
        "from ezdxf import path\n"
        "ata = []\n"
        "def kok(a):\n"
        "    while ata[a] != a:\n"
        "        ata[a] = ata[ata[a]]\n"
        "        a = ata[a]\n"
        "    return a\n"
        "hucre = {}\n"
        "def nokta(v):\n"
        "    k = (math.floor(v.x * 100), math.floor(v.y * 100))\n"
        "    for i in (-1, 0, 1):\n"
        "        for j in (-1, 0, 1):\n"
        "            for q in hucre.get((k[0] + i, k[1] + j), ()):\n"
        "                if abs(q[0] - v.x) < 0.005 and abs(q[1] - v.y) < 0.005: return q[2]\n"
        "    ata.append(len(ata))\n"
        "    hucre.setdefault(k, []).append((v.x, v.y, len(ata) - 1))\n"
        "    return len(ata) - 1\n"
        "kapali = bos = 0\n"
        "acik = []\n"
        "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('*[layer==\"KESIM\"]'):\n"
        "    p = path.make_path(e)\n"
        "    if len(p) == 0:\n"
        "        bos += 1\n"
        "    elif p.is_closed or p.start.isclose(p.end, abs_tol=0.005):\n"
        "        kapali += 1\n"
        "    else:\n"
        "        a, b = nokta(p.start), nokta(p.end)\n"
        "        ata[kok(a)] = kok(b)\n"
        "        acik.append(a)\n"
        "print(kapali + len({kok(a) for a in acik}), bos)\n",
        dosya);
}

struct test_klasoru {
    fs::path yol = fs::temp_directory_path() / ("cikti_kabuk_test_" + std::to_string(::getpid()));
    test_klasoru() { fs::create_directories(yol); }
    ~test_klasoru() {
        std::error_code hk;
        fs::remove_all(yol, hk);
    }
};

struct Mesaj {
    std::string tur, baslik, metin;
};

class CiktiKomutTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        kok = fs::temp_directory_path() / ("cikti_komut_test_" + std::to_string(::getpid()));
        fs::remove_all(kok);
        fs::create_directories(kok / "hedef");
        fs::create_directories(kok / "program");
        Kutuphane::program_klasoru_bagla([k = kok] { return k / "program"; });
        Is is_ = ornek::iki_levhali();
        ASSERT_GE(is_.levhalar.size(), 2u);
        Kutular kutular;
        kutular.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                               const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin}); mesajlar.push_back({tur, baslik, metin}); };
        kutular.evet_hayir_iptal = [this](const std::string&, const std::string& baslik,
                                          const std::string& metin) -> std::optional<bool> { velmorak::test::kutuya_gelen({baslik, metin});
            sorular.push_back(baslik + ": " + metin);
            return yhi_cevabi;
        };
        kutular.dosya = [this](const std::string&, const Kutular::DosyaSorusu& s) {
            dosya_sorulari.push_back(s);
            return dosya_cevabi;
        };
        auto k = std::make_unique<TestKabugu>();
        kabuk = k.get();
        n = std::make_unique<NestPenceresi>(*y, ".", std::move(k), std::move(is_), kutular);
        n->tv.aktif = 0;
        CiktiDurumu& d = cikti_durumu(*n);
        varsayilan_form = d.form;
        d.evet_hayir = [this](const std::string& baslik, const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin});
            sorular.push_back(baslik + ": " + metin);
            return evet_cevabi;
        };
        d.klasor = [this](const std::string& baslik, const std::string&) {
            klasor_sorulari.push_back(baslik);
            return klasor_cevabi;
        };
        d.form = [this](dialogs::AyarFormu f) -> std::optional<Json> {
            formlar.push_back(f.baslik);
            // "Tamam" with the values shown, then the test's answers over them.
            Json r = Json::object();
            for (const auto& a : f.alanlar)
                if (a.tur != "bilgi") r[a.anahtar] = f.degerler.value(a.anahtar, Json());
            for (const auto& [k, v] : form_cevabi.items()) r[k] = v;
            return r;
        };
        d.onizleme = [this](std::string bayt, const std::string& ad, const std::string& baslik) {
            pdf = std::move(bayt);
            pdf_adi = ad;
            pdf_basligi = baslik;
        };
        d.saat = [] { return std::time_t(1736847000); };
        klasor_cevabi = (kok / "hedef").string();
    }
    void TearDown() override {
        n.reset();
        Kutuphane::program_klasoru_bagla(nullptr);
        std::error_code hk;
        fs::remove_all(kok, hk);
        TkTest::TearDown();
    }
    std::string log_metni(bool sistem = false) {
        return y->cagir(sistem ? n->log_sistem : n->log_cizim, "get", "1.0", "end").metin();
    }
    fs::path hedef() const { return kok / "hedef"; }

    fs::path kok;
    TestKabugu* kabuk = nullptr;
    std::unique_ptr<NestPenceresi> n;
    std::vector<Mesaj> mesajlar;
    std::vector<std::string> sorular, klasor_sorulari, formlar;
    std::vector<Kutular::DosyaSorusu> dosya_sorulari;
    std::optional<bool> yhi_cevabi = false;
    bool evet_cevabi = true;
    std::string dosya_cevabi, klasor_cevabi, pdf, pdf_adi, pdf_basligi;
    Json form_cevabi = Json::object();
    std::function<std::optional<Json>(dialogs::AyarFormu)> varsayilan_form;

    // Answers the next settings form titled `baslik` as a person does: types
    // `metin` into the box labelled `etiket` and presses "Tamam".
    void formu_yanitla(const std::string& baslik, const std::string& etiket, const std::string& metin) {
        yanit_ = {baslik, etiket, metin};
        yokla_ = y->sonra(20, [this] { yokla(); });
    }
    bool form_yanitlandi = false;

private:
    void yokla() {
        for (const std::string& w : dialogs::test::torunlar(*y, "."))
            if (y->cagir("winfo", "class", w).metin() == "Toplevel" && y->cagir("winfo", "viewable", w).mantik() &&
                y->cagir("wm", "title", w).metin() == t(yanit_[0])) {
                const std::string g = dialogs::test::alan_girisi(*y, w, yanit_[1]);
                if (g.empty()) break;
                y->cagir(g, "delete", 0, "end");
                y->cagir(g, "insert", 0, yanit_[2]);
                y->cagir(dialogs::test::metinli(*y, w, "Tamam"), "invoke");
                form_yanitlandi = true;
                return;
            }
        yokla_ = y->sonra(20, [this] { yokla(); });
    }
    std::array<std::string, 3> yanit_;
    tk::Zamanlayici yokla_;
};

}  // namespace

TEST_F(CiktiKomutTest, MakineDosyalariKlasordeVeOkunurKanallarSinirlanir) {
    // A job that was never saved and whose name tries to leave the folder.
    n->is_->ad = "../../dış/iş";
    n->is_->levhalar[1].adet = 3;
    form_cevabi = {{"kesim", 20}, {"isaretleme", -3}, {"tabaka", nullptr}, {"telafili", false}};
    komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
    ASSERT_EQ(formlar, std::vector<std::string>{"Makineye aktar"});
    EXPECT_EQ(klasor_sorulari, std::vector<std::string>{"Makine dosyalarının kaydedileceği klasör"});
    EXPECT_EQ(n->is_->ayarlar["makine_kanallar"], (Json{{"kesim", 15}, {"isaretleme", 1}, {"tabaka", 14}}));
    // "/" became "_", the dots stay inside one name: both files lie directly
    // in the chosen folder, nothing was made above it.
    EXPECT_EQ(dosyalar(hedef()), (std::vector<std::string>{".._.._dış_iş_01.lxds", ".._.._dış_iş_02_x3.lxds"}));
    EXPECT_FALSE(fs::exists(kok / "dış"));
    for (const std::string& f : dosyalar(hedef())) {
        const PaketOzeti o = oku_ozet(oku(hedef() / f));
        EXPECT_GT(o.sekiller.size(), 10u) << f;
    }
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar.back().baslik, "Makineye aktar");
    EXPECT_EQ(mesajlar.back().metin.rfind("2 dosya kaydedildi:\n", 0), 0u);
    EXPECT_NE(log_metni().find("2 makine dosyası (.lxds) kaydedildi: " + hedef().string()), std::string::npos);

    // The marked-results road: one marked sheet asks a save dialog with its number.
    dosya_cevabi = (hedef() / "tek.lxds").string();
    komut_calistir(*n, "_makine_aktar", {"lxds", "0", "2"});
    ASSERT_EQ(dosya_sorulari.size(), 1u);
    EXPECT_EQ(dosya_sorulari[0].dosya, ".._.._dış_iş_02_x3.lxds");
    EXPECT_TRUE(fs::exists(hedef() / "tek.lxds"));

    // The second target cannot be written (the disk takes no file larger
    // than the first package, as a full disk would): one error box with the
    // path, the first file stays, no temporary file is left. The sheets
    // change places, so that the first package is the smaller.
    const fs::path h2 = kok / "h2";
    fs::create_directories(h2);
    klasor_cevabi = h2.string();
    mesajlar.clear();
    std::swap(n->is_->levhalar[0], n->is_->levhalar[1]);
    const auto ilk_boyut = fs::file_size(hedef() / ".._.._dış_iş_02_x3.lxds");
    ASSERT_GT(fs::file_size(hedef() / ".._.._dış_iş_01.lxds"), ilk_boyut);
    {
        struct sigaction yok {}, onceki {};
        yok.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &yok, &onceki);
        rlimit eski_sinir{};
        ::getrlimit(RLIMIT_FSIZE, &eski_sinir);
        rlimit sinir = eski_sinir;
        sinir.rlim_cur = ilk_boyut;
        ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &sinir));
        komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
        ::setrlimit(RLIMIT_FSIZE, &eski_sinir);
        ::sigaction(SIGXFSZ, &onceki, nullptr);
    }
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].baslik, "Hata");
    EXPECT_EQ(mesajlar[0].metin.rfind("Makine dosyası yazılamadı:\n", 0), 0u);
    EXPECT_NE(mesajlar[0].metin.find((h2 / ".._.._dış_iş_02.lxds").string()), std::string::npos) << mesajlar[0].metin;
    EXPECT_EQ(dosyalar(h2), (std::vector<std::string>{".._.._dış_iş_01_x3.lxds"}));
    EXPECT_GT(oku_ozet(oku(h2 / ".._.._dış_iş_01_x3.lxds")).sekiller.size(), 10u);
}

// Packages are zipped on a thread of their own: while they are made the
// window's event loop runs (a timer fires) under a small waiting window
// that goes away again; the files are the same as ever.
TEST_F(CiktiKomutTest, MakineDosyalariArkadaHazirlanir) {
    const std::string w = (n->pen() == "." ? std::string() : n->pen()) + ".arka_is";
    n->is_->ad = "flans";
    bool pencere_vardi = false;
    tk::Zamanlayici z = y->sonra(0, [&] { pencere_vardi = y->var_mi(w); });
    komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
    EXPECT_TRUE(pencere_vardi);
    EXPECT_FALSE(y->var_mi(w));
    EXPECT_EQ(dosyalar(hedef()), (std::vector<std::string>{"flans_01.lxds", "flans_02.lxds"}));
    for (const std::string& f : dosyalar(hedef())) EXPECT_GT(oku_ozet(oku(hedef() / f)).sekiller.size(), 10u) << f;
    EXPECT_EQ(mesajlar.back().baslik, "Makineye aktar");

    // The work runs off the main thread: it waits here for a timer of the
    // main loop, which would never fire were the loop not running.
    const std::thread::id ana = std::this_thread::get_id();
    std::thread::id isci;
    std::atomic<bool> tikladi = false;
    tk::Zamanlayici z2 = y->sonra(10, [&] { tikladi = true; });
    arkada_yap(*n, "bekle", 2, [&](std::atomic<std::size_t>& yapilan, const std::atomic<bool>&) {
        isci = std::this_thread::get_id();
        const auto son = std::chrono::steady_clock::now() + 10s;
        while (!tikladi && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(1ms);
        yapilan = 2;
    });
    EXPECT_TRUE(tikladi);
    EXPECT_NE(isci, ana);
    EXPECT_THROW(arkada_yap(*n, "hata", 1, [](std::atomic<std::size_t>&, const std::atomic<bool>&) { throw DegerHatasi("olmadı"); }), DegerHatasi);
    EXPECT_FALSE(y->var_mi(w));
}

// Watches the event loop while an output runs: at every turn (a 1 ms
// timer, so that it turns only while the window answers) the text of the
// waiting window standing, if any; with `vazgec`, the waiting window saying
// that is given up by its "İptal" as soon as it stands.
class BeklemeGozcusu {
public:
    BeklemeGozcusu(tk::Yorumlayici& y, std::string w, std::string vazgec = "")
        : y_(y), w_(std::move(w)), vazgec_(std::move(vazgec)) {
        z_ = y_.sonra(1, [this] { bak(); });
    }
    std::vector<std::string> gorulen;  // each text once, in order
    bool vazgecildi = false;

private:
    void bak() {
        if (y_.var_mi(w_ + ".m")) {
            const std::string m = y_.cagir(w_ + ".m", "cget", "-text").metin();
            if (std::find(gorulen.begin(), gorulen.end(), m) == gorulen.end()) gorulen.push_back(m);
            if (!vazgecildi && !vazgec_.empty() && m == t(vazgec_) && y_.var_mi(w_ + ".iptal")) {
                vazgecildi = true;
                y_.cagir(w_ + ".iptal", "invoke");
            }
        }
        z_ = y_.sonra(1, [this] { bak(); });
    }
    tk::Yorumlayici& y_;
    std::string w_, vazgec_;
    tk::Zamanlayici z_;
};

// Every output that plans a sheet, prices the job or writes its files (and
// the lead-in check, which plans the sheet shown) does that beside the
// window: its waiting window stands while the window goes
// on answering, and "İptal" there gives it up with nothing written, shown
// or changed. What it writes is what the writers make of the job.
TEST_F(CiktiKomutTest, CiktilarPencereyiTutmazIptalHicbirSeyYazmaz) {
    // Enough copies that each piece of work lasts past a turn of the loop.
    Is kalabalik = ornek::kalabalik(400);
    kalabalik.levhalar.push_back(kalabalik.levhalar[0]);
    kalabalik.ayarlar["parca_araligi"] = 1.0;  // copies 3 mm apart: none too close
    kalabalik.kaydet((kok / "flans.nest").string());
    n->_proje_ac((kok / "flans.nest").string());
    ASSERT_EQ(n->is_->levhalar.size(), 2u);
    n->tv.aktif = 0;
    const std::string w = (n->pen() == "." ? std::string() : n->pen()) + ".arka_is";
    const std::string PLAN = "Kesim planları denetleniyor…", FIYAT = "Kesim planı ve fiyat hesaplanıyor…";
    std::string ozet_penceresi;
    const struct {
        const char* ad;
        std::function<void()> yap;
        std::vector<std::string> beklemeler;  // the waits it stands under, in order
        std::vector<std::string> dosyalar;    // what it writes when not given up
        std::function<bool()> cikti = nullptr;  // else: whether it came out
    } yollar[] = {
        {"G-code", [&] { komut_calistir(*n, "_gkod_aktar", {"1"}); }, {PLAN, "G-kodu hazırlanıyor…"},
         {"flans_01.nc", "flans_02.nc"}},
        {"package", [&] { komut_calistir(*n, "_makine_aktar", {"lxds", "1"}); },
         {PLAN, "Makine dosyaları hazırlanıyor…"}, {"flans_01.lxds", "flans_02.lxds"}},
        {"geometry DXF", [&] { _dxf_aktar(*n, "geometri", true); }, {PLAN, "DXF hazırlanıyor…"},
         {"flans_geo_01.dxf", "flans_geo_02.dxf"}},
        {"cut-path DXF", [&] { _dxf_aktar(*n, "yol", true); }, {PLAN, "DXF hazırlanıyor…"},
         {"flans_yol_01.dxf", "flans_yol_02.dxf"}},
        {"Excel report", [&] { _csv_rapor(*n); }, {"Rapor hazırlanıyor…"}, {"rapor.xlsx"}},
        {"single report", [&] { komut_calistir(*n, "_tek_rapor"); }, {"Rapor hazırlanıyor…"}, {"rapor.xlsx"}},
        {"PDF quote", [&] { _pdf(*n, true); }, {FIYAT, "Teklif hazırlanıyor…"}, {}, [&] { return !pdf.empty(); }},
        {"price summary", [&] { ozet_penceresi = _fiyat_ozeti(*n); }, {FIYAT}, {},
         [&] { return !ozet_penceresi.empty() && y->var_mi(ozet_penceresi); }},
        {"lead-in check", [&] { komut_calistir(*n, "_giris_denetle"); }, {PLAN}, {},
         [&] { return !mesajlar.empty() && mesajlar.back().baslik == "Giriş çizgilerini denetle"; }},
    };
    yhi_cevabi = false;  // missing prices: show the quote as it is
    for (const auto& r : yollar) {
        SCOPED_TRACE(r.ad);
        for (std::size_t iptal = 0; iptal <= r.beklemeler.size(); ++iptal) {
            // iptal: the wait given up, or none past the last.
            const std::string vazgec = iptal < r.beklemeler.size() ? r.beklemeler[iptal] : "";
            SCOPED_TRACE("given up at: " + vazgec);
            fs::remove_all(hedef());
            fs::create_directories(hedef());
            dosya_cevabi = (hedef() / "rapor.xlsx").string();
            mesajlar.clear();
            pdf.clear();
            ozet_penceresi.clear();
            const std::uint64_t surum = n->is_->surum;
            const std::string log_once = log_metni();
            std::vector<std::string> gorulen;
            {
                BeklemeGozcusu g(*y, w, vazgec);
                r.yap();
                gorulen = g.gorulen;
                EXPECT_EQ(g.vazgecildi, !vazgec.empty());
            }
            EXPECT_FALSE(y->var_mi(w));
            if (!vazgec.empty()) {
                // Up to the wait given up, and no further; nothing left in
                // the folder (no temporary either), no box, no picture.
                const std::vector<std::string> beklenen(r.beklemeler.begin(), r.beklemeler.begin() + iptal + 1);
                std::vector<std::string> tr;
                for (const std::string& b : beklenen) tr.push_back(t(b));
                EXPECT_EQ(gorulen, tr);
                // and none once the work given up has ended alone
                EXPECT_TRUE(arka::bitmesini_bekle(60s));
                EXPECT_TRUE(dosyalar(hedef()).empty());
                EXPECT_TRUE(mesajlar.empty());
                EXPECT_TRUE(pdf.empty());
                EXPECT_TRUE(ozet_penceresi.empty());
                EXPECT_EQ(n->is_->surum, surum);
                continue;
            }
            std::vector<std::string> tr;
            for (const std::string& b : r.beklemeler) tr.push_back(t(b));
            EXPECT_EQ(gorulen, tr);
            EXPECT_EQ(dosyalar(hedef()), r.dosyalar);
            if (r.cikti) EXPECT_TRUE(r.cikti());
            else EXPECT_NE(log_metni(), log_once);
            if (!ozet_penceresi.empty()) y->cagir("destroy", ozet_penceresi);
        }
    }
}

// What an output writes beside the window is what its writer makes of the
// job: G-code, both DXF files, the package and the report, byte for byte.
TEST_F(CiktiKomutTest, ArkadaYazilanDosyalarYazicilarinkiyle) {
    n->is_->ad = "flans";
    const fs::path ayri = kok / "ayri";
    fs::create_directories(ayri);
    komut_calistir(*n, "_gkod_aktar", {"1"});
    _dxf_aktar(*n, "geometri", true);
    _dxf_aktar(*n, "yol", true);
    dosya_cevabi = (hedef() / "rapor.csv").string();
    _csv_rapor(*n);
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string no = levha_no_metni(static_cast<long long>(i) + 1);
        const Levha& l = n->is_->levhalar[i];
        Json ayar = n->is_->ayarlar["gkod"];
        ayar["program_no"] = ayar.value("program_no", 1000) + static_cast<long long>(i);
        Json kan = VARSAYILAN_KANALLAR();
        // The program's line of when it was made is the minute it was
        // written in, which the writer here may have passed.
        const auto olusturmasiz = [](std::string s) {
            const std::size_t a = s.find("(OLUSTURMA ");
            if (a != std::string::npos) s.erase(a, s.find(')', a) + 1 - a);
            return s;
        };
        EXPECT_EQ(olusturmasiz(oku(hedef() / ("flans_" + no + ".nc"))),
                  olusturmasiz(gkod_dosya_metni(
                      gkod(*n->is_, l, ayar, kan, "flans LEVHA " + std::to_string(i + 1)))));
        geometri_dxf(*n->is_, l, ayri / "g.dxf");
        kesim_yolu_dxf(*n->is_, l, ayri / "y.dxf");
        EXPECT_EQ(oku(hedef() / ("flans_geo_" + no + ".dxf")), oku(ayri / "g.dxf"));
        EXPECT_EQ(oku(hedef() / ("flans_yol_" + no + ".dxf")), oku(ayri / "y.dxf"));
    }
    is_raporu_yaz(*n->is_, pencere_hesabi(*n), ayri / "r.csv");
    EXPECT_EQ(oku(hedef() / "rapor.csv"), oku(ayri / "r.csv"));
}

// The temporary of a package whose writing was cut short (the program was
// killed) goes when that package is next written, and is named in the log;
// every other file there stays: a user's own "mine.lxds.tmp", "C.LXDS.tmp"
// and "d.nrp2.tmp", and a leftover of another name or case.
TEST_F(CiktiKomutTest, YarimKalanPaketlerSonrakiYazimdaSilinir) {
    fs::create_directories(hedef());
    fs::create_directories(kok / "baska");
    for (const char* ad : {"flans_01.lxds.tmp", "FLANS_02.lxds.tmp", "mine.lxds.tmp", "C.LXDS.tmp", "d.nrp2.tmp",
                           "notlar.tmp", "flans_01.dxf.tmp", "eski.lxds", ".lxds.tmp", "eski.lxds.yedek"})
        std::ofstream(hedef() / ad) << "yarım";
    std::ofstream(kok / "baska" / "b.lxds.tmp") << "yarım";
    n->is_->ad = "flans";
    komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
    EXPECT_EQ(dosyalar(hedef()),
              (std::vector<std::string>{".lxds.tmp", "C.LXDS.tmp", "FLANS_02.lxds.tmp", "d.nrp2.tmp", "eski.lxds",
                                        "eski.lxds.yedek", "flans_01.dxf.tmp", "flans_01.lxds", "flans_02.lxds",
                                        "mine.lxds.tmp", "notlar.tmp"}));
    EXPECT_TRUE(fs::exists(kok / "baska" / "b.lxds.tmp"));  // no package was written there
    EXPECT_NE(log_metni().find("Yarım kalmış yazımlardan kalan 1 geçici dosya silindi: " +
                               (hedef() / "flans_01.lxds.tmp").string()),
              std::string::npos)
        << log_metni();
}

// Exports into a folder that already holds files: the customer's drawing
// that shares a part's name, an earlier export, the machine's send folder.
// Parts one by one into a folder that cannot be written: an error box that
// fits the screen (the first five named, the rest counted) and a log line
// that says the export failed.
TEST_F(CiktiKomutTest, ParcaDxfleriYazilamazsaHataKutusuEkranaSigar) {
    const auto ilk = n->is_->parcalar;
    std::vector<std::shared_ptr<Parca>> yeni;
    for (int i = 0; static_cast<int>(ilk.size() + yeni.size()) < 30; ++i) {
        auto p = std::make_shared<Parca>(*ilk[static_cast<std::size_t>(i) % ilk.size()]);
        p->ad = "p" + std::to_string(i);
        yeni.push_back(p);
    }
    n->is_->parca_ekle(yeni);
    ASSERT_EQ(n->is_->parcalar.size(), 30u);
    // a file where the folder should be: no write can succeed, whoever runs
    const fs::path dosya = kok / "klasor_degil";
    std::ofstream(dosya) << "x";
    klasor_cevabi = dosya.string();
    mesajlar.clear();
    komut_calistir(*n, "_parcalari_aktar");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].tur, "hata");
    const std::string& m = mesajlar[0].metin;
    EXPECT_EQ(m.rfind("0 parça kaydedildi, 30 parça kaydedilemedi.\n", 0), 0u) << m;
    EXPECT_NE(m.find("\n… ve 25 hata daha."), std::string::npos) << m;
    EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 7) << m;
    const std::string log = y->cagir(n->log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find("HATA: 30 / 30 parça DXF olarak kaydedilemedi: " + dosya.string()), std::string::npos) << log;
    // and both read English in English
    dil::kur("en");
    mesajlar.clear();
    komut_calistir(*n, "_parcalari_aktar");
    const std::string satir = velmorak::t("HATA: 30 / 30 parça DXF olarak kaydedilemedi: " + dosya.string());
    dil::detail::sifirla();
    ASSERT_EQ(mesajlar.size(), 1u);
    std::vector<std::string> adlar;
    for (const auto& p : n->is_->parcalar) adlar.push_back(p->ad);
    EXPECT_EQ(dil::ekrandaki_turkce(mesajlar[0].metin, adlar), std::vector<std::string>{}) << mesajlar[0].metin;
    EXPECT_EQ(dil::ekrandaki_turkce(satir), std::vector<std::string>{}) << satir;
}

// Nothing there is replaced unasked; the new file takes the first free name.
TEST_F(CiktiKomutTest, KlasordekiDosyalarinUzerineSormadanYazilmaz) {
    const fs::path musteri = kok / "musteri";
    fs::create_directories(musteri);
    const fs::path cizim = musteri / "cq__gear.dxf";
    fs::copy_file(velmorak::test::dxf_ornegi("cq__gear.dxf"), cizim);
    const std::string asil = oku(cizim);
    ASSERT_GT(asil.size(), 100000u);
    n->is_->parcalar[0]->ad = "cq__gear";
    n->is_->parcalar[1]->ad = "cq__gear";
    klasor_cevabi = musteri.string();
    komut_calistir(*n, "_parcalari_aktar");
    EXPECT_TRUE(oku(cizim) == asil) << "the drawing was replaced";
    EXPECT_TRUE(fs::exists(musteri / "cq__gear_2.dxf"));
    EXPECT_TRUE(fs::exists(musteri / "cq__gear_3.dxf"));
    EXPECT_EQ(mesajlar.back().metin, std::to_string(n->is_->parcalar.size()) + " parça kaydedildi.");

    // Sheet DXF files and packages into a folder: an earlier export stays.
    fs::create_directories(hedef());
    {
        std::ofstream(hedef() / "flans_geo_01.dxf") << "eski";
        std::ofstream(hedef() / "flans_01.lxds") << "eski";
    }
    n->is_->ad = "flans";
    klasor_cevabi = hedef().string();
    komut_calistir(*n, "_dxf_aktar", {"geometri", "1"});
    komut_calistir(*n, "_makine_aktar", {"lxds", "1"});
    EXPECT_TRUE(oku(hedef() / "flans_geo_01.dxf") == "eski");
    EXPECT_TRUE(oku(hedef() / "flans_01.lxds") == "eski");
    EXPECT_EQ(dosyalar(hedef()), (std::vector<std::string>{"flans_01.lxds", "flans_01_2.lxds", "flans_02.lxds",
                                                           "flans_geo_01.dxf", "flans_geo_01_2.dxf",
                                                           "flans_geo_02.dxf"}));

    // The send folder asks before it replaces; "no" writes nothing.
    const fs::path gonder = kok / "makine";
    fs::create_directories(gonder);
    {
        std::ofstream(gonder / "flans_yol_02.dxf") << "eski";
    }
    n->is_->ayarlar["gonder_klasoru"] = gonder.string();
    evet_cevabi = false;
    sorular.clear();
    komut_calistir(*n, "_gonder", {"yol"});
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_EQ(sorular[0], "Gönder: 1 dosya gönderme klasöründe zaten var:\nflans_yol_02.dxf\n\nÜzerlerine yazılsın mı?");
    EXPECT_EQ(dosyalar(gonder), std::vector<std::string>{"flans_yol_02.dxf"});
    EXPECT_TRUE(oku(gonder / "flans_yol_02.dxf") == "eski");
    evet_cevabi = true;
    komut_calistir(*n, "_gonder", {"yol"});
    EXPECT_EQ(dosyalar(gonder), (std::vector<std::string>{"flans_yol_01.dxf", "flans_yol_02.dxf"}));
    EXPECT_TRUE(oku(gonder / "flans_yol_02.dxf") != "eski");
}

TEST_F(CiktiKomutTest, GkoduProgramNumaralariSablonGeriDonusuVeSifirHiz) {
    n->is_->dosya_yolu = (kok / "flans.eski.nest").string();
    // A template the user removed from the templates file.
    n->is_->ayarlar["gkod"] = {{"sablon", "Silinmiş şablon"}, {"program_no", 1000}};
    komut_calistir(*n, "_gkod_aktar", {"1"});
    EXPECT_NE(log_metni(true).find("G-kodu şablonu bulunamadı: \"Silinmiş şablon\""), std::string::npos);
    EXPECT_EQ(n->is_->ayarlar["gkod"]["sablon"], "ISO / Fanuc lazer");
    ASSERT_EQ(dosyalar(hedef()), (std::vector<std::string>{"flans.eski_01.nc", "flans.eski_02.nc"}));
    const std::string ikinci = oku(hedef() / "flans.eski_02.nc");
    EXPECT_NE(ikinci.find("O1001"), std::string::npos);
    EXPECT_NE(ikinci.find("flans.eski LEVHA 2"), std::string::npos);
    // ASCII only, every line ends in CR LF.
    for (unsigned char c : ikinci) EXPECT_LT(c, 0x80);
    EXPECT_EQ(ikinci.substr(ikinci.size() - 2), "\r\n");
    EXPECT_EQ(std::count(ikinci.begin(), ikinci.end(), '\n'), std::count(ikinci.begin(), ikinci.end(), '\r'));

    // A cutting speed of 0 never becomes F0: the error names the layer and
    // the target and its temporary file stay absent.
    fs::remove_all(hedef());
    fs::create_directories(hedef());
    n->is_->katman_parametreleri = Json{{"kesim", {{"kesim", {{"hiz", 0.0}}}}}};
    mesajlar.clear();
    komut_calistir(*n, "_gkod_aktar", {"1"});
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].baslik, "Hata");
    EXPECT_EQ(mesajlar[0].metin.rfind("G-kodu yazılamadı:\n", 0), 0u);
    EXPECT_NE(mesajlar[0].metin.find("kesim"), std::string::npos) << mesajlar[0].metin;
    EXPECT_NE(mesajlar[0].metin.find((hedef() / "flans.eski_01.nc").string()), std::string::npos);
    EXPECT_TRUE(dosyalar(hedef()).empty());
}

// The real settings forms take the commands' fields and values: the G-code
// form's program number and the package form's layer number, typed and
// confirmed, reach the files and the job settings.
TEST_F(CiktiKomutTest, GercekFormlarlaAktarim) {
    cikti_durumu(*n).form = varsayilan_form;
    n->is_->dosya_yolu = (kok / "flans.nest").string();
    dosya_cevabi = (hedef() / "tek.nc").string();
    formu_yanitla("G-kodu", "Program no", "2000");
    komut_calistir(*n, "_gkod_aktar", {"0"});
    ASSERT_TRUE(form_yanitlandi);
    EXPECT_NE(oku(hedef() / "tek.nc").find("O2000"), std::string::npos);
    EXPECT_EQ(n->is_->ayarlar["gkod"]["program_no"], 2000);
    EXPECT_EQ(n->is_->ayarlar["gkod"]["sablon"], "ISO / Fanuc lazer");

    form_yanitlandi = false;
    dosya_cevabi = (hedef() / "tek.lxds").string();
    formu_yanitla("Makineye aktar", "Kesim katman no (CypCut)", "3");
    komut_calistir(*n, "_makine_aktar", {"lxds", "0"});
    ASSERT_TRUE(form_yanitlandi);
    EXPECT_EQ(n->is_->ayarlar["makine_kanallar"], (Json{{"kesim", 3}, {"isaretleme", 15}, {"tabaka", 14}}));
    EXPECT_EQ(oku(hedef() / "tek.lxds").substr(0, 2), "PK");
}

TEST_F(CiktiKomutTest, SablonDuzenleyiciKaydederVeSonrakiAktarimKullanir) {
    n->is_->ayarlar["gkod"] = {{"sablon", "FSCUT / CypCut G-kodu"}};
    form_cevabi = {{"ondalik", "7"}, {"uzanti", ".cnc"}};
    komut_calistir(*n, "_gkod_sablon_duzenle");
    ASSERT_EQ(formlar, std::vector<std::string>{"G-kodu şablonu — FSCUT / CypCut G-kodu"});
    const Json s = sablonlar(kok / "program" / "lazer_postlari.json");
    EXPECT_EQ(s["FSCUT / CypCut G-kodu"]["ondalik"], 5);
    EXPECT_EQ(s["FSCUT / CypCut G-kodu"]["uzanti"], ".cnc");
    EXPECT_NE(log_metni().find("G-kodu şablonu kaydedildi: FSCUT / CypCut G-kodu"), std::string::npos);
    // A text that holds no whole number is refused by the form, naming the
    // field, and saves nothing; an empty box is the default 3.
    for (const auto& [metin, beklenen, red] : std::vector<std::tuple<std::string, int, bool>>{
             {"-2", 0, false}, {"2.5", 0, true}, {"abc", 0, true}, {"5b", 0, true}, {"1 0", 0, true},
             {"", 3, false}, {" 4 ", 4, false}, {"2,0", 2, false}, {"1e3", 5, false}, {"-1e99", 0, false},
             {"1e99", 5, false}, {"nan", 5, true}, {"inf", 5, true}, {"0,5", 5, true}}) {
        form_cevabi = {{"ondalik", metin}};
        const std::string satir = "Ondalık hane alanında geçersiz sayı: " + std::string(ascii_kirp(metin));
        EXPECT_EQ(gkod_sablon_formu(*n->is_).second.denetle(form_cevabi), red ? satir : "") << metin;
        komut_calistir(*n, "_gkod_sablon_duzenle");
        EXPECT_EQ(sablonlar(kok / "program" / "lazer_postlari.json")["FSCUT / CypCut G-kodu"]["ondalik"], beklenen)
            << metin;
        if (red) {
            EXPECT_NE(log_metni(true).find(satir), std::string::npos) << metin;
        }
    }
    form_cevabi = Json::object();
    komut_calistir(*n, "_gkod_aktar", {"0"});
    ASSERT_EQ(dosya_sorulari.size(), 1u);
    EXPECT_EQ(dosya_sorulari[0].uzanti, ".cnc");
}

TEST_F(CiktiKomutTest, LevhaDxfGondermeKlasoruVeParcaDxfleri) {
    n->is_->dosya_yolu = (kok / "flans.nest").string();
    n->plaka_siniri_var.ata(true);
    // The flanges turned in place, every other one mirrored too.
    int donen = 0;
    for (Levha& l : n->is_->levhalar)
        for (std::size_t i = 0; i < l.parcalar.size(); ++i)
            if (n->is_->parcalar[static_cast<std::size_t>(l.parcalar[i].tur)]->ad == "Flanş") {
                yerinde_dondur(*n->is_, l, n->tv.kontur, static_cast<int>(i), 37.0 * ++donen, false);
                if (donen % 2) yerinde_dondur(*n->is_, l, n->tv.kontur, static_cast<int>(i), 0.0, true);
            }
    ASSERT_GT(donen, 2);
    komut_calistir(*n, "_dxf_aktar", {"geometri", "1"});
    komut_calistir(*n, "_dxf_aktar", {"yol", "1"});
    ASSERT_EQ(dosyalar(hedef()), (std::vector<std::string>{"flans_geo_01.dxf", "flans_geo_02.dxf", "flans_yol_01.dxf",
                                                           "flans_yol_02.dxf"}));
    for (const std::string& f : dosyalar(hedef()))
        if (auto r = ezdxf(hedef() / f)) {
            EXPECT_EQ(r->first, 0) << f;
            EXPECT_GT(r->second, 20) << f;
        }
    // Each sheet's geometry, turned and mirrored copies among it, read back
    // outline by outline: as many as the plan (and so the G-code) pierces.
    for (int s = 0; s < 2; ++s) {
        const std::string f = "flans_geo_0" + std::to_string(s + 1) + ".dxf";
        const auto k = ezdxf_konturlari(hedef() / f);
        if (!k) break;
        EXPECT_EQ(k->second, 0) << f;
        EXPECT_EQ(k->first, kesim_plani(*n->is_, n->is_->levhalar[static_cast<std::size_t>(s)]).toplamlar().delme)
            << f;
    }

    // The send folder: a stored folder that no longer exists asks again.
    const fs::path gonder = kok / "makine";
    fs::create_directories(gonder);
    n->is_->ayarlar["gonder_klasoru"] = (kok / "yok").string();
    klasor_cevabi = gonder.string();
    klasor_sorulari.clear();
    komut_calistir(*n, "_gonder", {"yol"});
    EXPECT_EQ(klasor_sorulari, std::vector<std::string>{"Makinenin paylaşılan (gönderme) klasörü"});
    EXPECT_EQ(n->is_->ayarlar["gonder_klasoru"], gonder.string());
    EXPECT_EQ(dosyalar(gonder), (std::vector<std::string>{"flans_yol_01.dxf", "flans_yol_02.dxf"}));
    EXPECT_EQ(mesajlar.back().metin, "2 dosya gönderildi:\n" + gonder.string());

    // One DXF per part type: equal cleaned names get "_2", a "/" stays out
    // of the path, an empty name takes its position.
    const fs::path parca = kok / "parca";
    fs::create_directories(parca);
    klasor_cevabi = parca.string();
    ASSERT_GE(n->is_->parcalar.size(), 3u);
    n->is_->parcalar[0]->ad = "Flanş 40/2";
    n->is_->parcalar[1]->ad = "Flanş 40/2";
    n->is_->parcalar[2]->ad = "  ";
    komut_calistir(*n, "_parcalari_aktar");
    const auto adlar = dosyalar(parca);
    EXPECT_EQ(adlar.size(), n->is_->parcalar.size());
    EXPECT_NE(std::find(adlar.begin(), adlar.end(), "Flanş 40_2.dxf"), adlar.end());
    EXPECT_NE(std::find(adlar.begin(), adlar.end(), "Flanş 40_2_2.dxf"), adlar.end());
    EXPECT_NE(std::find(adlar.begin(), adlar.end(), "parca_3.dxf"), adlar.end());
    for (const std::string& f : adlar)
        if (auto r = ezdxf(parca / f)) {
            EXPECT_EQ(r->first, 0) << f;
            EXPECT_GT(r->second, 0) << f;
        }
    EXPECT_EQ(mesajlar.back().metin, std::to_string(adlar.size()) + " parça kaydedildi.");
}

TEST_F(CiktiKomutTest, CakismaSorusuYalnizVerilenLevhalariSayar) {
    // Copy 1 of sheet 2 put onto copy 0: only an export of sheet 2 asks.
    Levha& l = n->is_->levhalar[1];
    ASSERT_GE(l.parcalar.size(), 2u);
    l.parcalar[1].x = l.parcalar[0].x;
    l.parcalar[1].y = l.parcalar[0].y;
    l.parcalar[1].tur = l.parcalar[0].tur;
    EXPECT_TRUE(_cakisma_uyarisi(*n, {0}));
    evet_cevabi = false;
    sorular.clear();
    komut_calistir(*n, "_dxf_aktar", {"geometri", "1"});
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_NE(sorular[0].find("Çakışma: Şu yerleşimlerde çakışan/taşan parça var: [2]\nYine de"), std::string::npos)
        << sorular[0];
    EXPECT_TRUE(dosyalar(hedef()).empty());
    EXPECT_TRUE(klasor_sorulari.empty());
}

// A copy of a part past the largest size the engine places stands in as a
// small square; the question judges the outline that would be cut.
TEST_F(CiktiKomutTest, CakismaSorusuGercekKonturuSayar) {
    n->is_->parca_ekle({geometriden_parca("Çubuk", "", {{0, 0}, {3000000, 0}, {3000000, 10}, {0, 10}}, {})});
    n->motor->yenile();
    Levha& l = n->is_->levhalar[0];
    l.parcalar.push_back(Yerlesim{static_cast<int>(n->is_->parcalar.size()) - 1, 0.0, false, 20.0, 20.0});
    evet_cevabi = false;
    sorular.clear();
    komut_calistir(*n, "_dxf_aktar", {"geometri", "0"});
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_NE(sorular[0].find("Çakışma: Şu yerleşimlerde çakışan/taşan parça var: [1]\nYine de"), std::string::npos)
        << sorular[0];
    EXPECT_TRUE(dosyalar(hedef()).empty());
}

// The question sees every laser-on path as wide as the beam, with the
// kerf in force when the output is asked for: the cutting layer's kerf,
// changed in its record after the engine made its regions, counts.
TEST_F(CiktiKomutTest, CakismaSorusuKesimYollariniSimdikiKerfleSayar) {
    Is& is_ = *n->is_;
    is_.ayarlar["parca_araligi"] = 0.0;
    is_.ayarlar["kerf_aktif"] = false;
    is_.ayarlar["kerf_parametreden"] = true;
    is_.katman_parametreleri["kesim"] = Json{{"kesim", Json{{"kerf", 0.2}}}};
    is_.parca_ekle({geometriden_parca("Kare", "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {})});
    const int kare = static_cast<int>(is_.parcalar.size()) - 1;
    Levha l(0, 100, 100);
    l.parcalar = {{kare, 0.0, false, 10, 10}, {kare, 0.0, false, 21, 10}};  // 1 mm apart
    is_.levhalar.push_back(l);
    n->motor->yenile();
    const std::size_t son = is_.levhalar.size() - 1;
    sorular.clear();
    EXPECT_TRUE(_cakisma_uyarisi(*n, {son}));
    EXPECT_TRUE(sorular.empty());
    // A 3 mm cut along each square takes 1.5 mm beside it: into the other.
    is_.katman_parametreleri["kesim"]["kesim"]["kerf"] = 3.0;
    evet_cevabi = false;
    EXPECT_FALSE(_cakisma_uyarisi(*n, {son}));
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_NE(sorular[0].find("[" + std::to_string(son + 1) + "]"), std::string::npos) << sorular[0];
    // Compensated, the cut moves out by half the kerf: the engine's gap grows.
    is_.ayarlar["kerf_aktif"] = true;
    sorular.clear();
    EXPECT_FALSE(_cakisma_uyarisi(*n, {son}));
    EXPECT_EQ(sorular.size(), 1u);
    EXPECT_FALSE(n->motor->cakisanlar(is_.levhalar[son]).empty());
    // Far enough apart, nothing is asked.
    is_.levhalar[son].parcalar[1].x = 40;
    sorular.clear();
    EXPECT_TRUE(_cakisma_uyarisi(*n, {son}));
    EXPECT_TRUE(sorular.empty());
}

// A sheet at margin 0 with copies cut compensated 0.3 mm by their own
// settings (their type's page, a copy's own): the question names the sheet
// while a compensated copy stands flush on an edge, as the copies' check
// names it (the plan's path runs off the plate there too), and asks
// nothing once every compensated copy keeps its path's reach off the
// edges, an uncompensated copy flush on an edge beside them.
TEST_F(CiktiKomutTest, CakismaSorusuKopyaninKendiTelafisiyleKenarPayi) {
    Is& is_ = *n->is_;
    is_.ayarlar["kerf"] = 0.2;
    is_.ayarlar["kerf_aktif"] = false;
    is_.stoklar.push_back(Stok("Sıfır", 100, 100, 1, false, 0.0));
    const Json telafi{{"kerf_aktif", true}, {"kerf_dis", 0.3}, {"kerf_ic", 0.3}};
    auto kare = [&](const std::string& ad) {
        is_.parca_ekle({geometriden_parca(ad, "", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {})});
        return static_cast<int>(is_.parcalar.size()) - 1;
    };
    const int telafili = kare("Telafili"), duz = kare("Düz");
    is_.parcalar[static_cast<std::size_t>(telafili)]->teknik = telafi;
    Levha l(static_cast<int>(is_.stoklar.size()) - 1, 100, 100);
    // Its type's compensation, flush on the left edge; uncompensated, flush
    // on the right; its own compensation, 0.4 mm off the top edge.
    l.parcalar = {{telafili, 0.0, false, 0.0, 40}, {duz, 0.0, false, 90.0, 40}, {duz, 0.0, false, 40, 89.6}};
    Json kendi = telafi;
    kendi.erase("kerf_aktif");
    l.telafi[2] = kendi;
    is_.levhalar.push_back(l);
    n->motor->yenile();
    const std::size_t son = is_.levhalar.size() - 1;
    Levha& s = is_.levhalar[son];
    const std::string soru =
        "Çakışma: Şu yerleşimlerde çakışan/taşan parça var: [" + std::to_string(son + 1) + "]\nYine de";
    const auto sorulan = [&] {
        sorular.clear();
        evet_cevabi = false;
        const bool gecti = _cakisma_uyarisi(*n, {son});
        EXPECT_EQ(gecti, sorular.empty());
        return sorular.empty() ? std::string() : sorular[0];
    };
    EXPECT_NE(sorulan().find(soru), std::string::npos) << (sorular.empty() ? "" : sorular[0]);
    EXPECT_TRUE(kesim_denetimi(is_, s, kesim_plani(is_, s)).levha_disinda);
    // Its path's reach off the edge: nothing is asked.
    s.parcalar[0].x = 0.4;
    EXPECT_EQ(sorulan(), "");
    // The copy of its own compensation flush on the top edge.
    s.parcalar[2].y = 90.0;
    EXPECT_NE(sorulan().find(soru), std::string::npos) << (sorular.empty() ? "" : sorular[0]);
    EXPECT_TRUE(kesim_denetimi(is_, s, kesim_plani(is_, s)).levha_disinda);
}

TEST_F(CiktiKomutTest, FiyatOzetiPenceresiIsOzetiniGosterir) {
    n->is_->levhalar[1].adet = 3;
    const std::string w = _fiyat_ozeti(*n);
    ASSERT_FALSE(w.empty());
    const IsOzeti o = pencere_hesabi(*n);
    const std::string t = w + ".f.t";
    const auto ogeler = y->cagir(t, "children", "").metinler();
    ASSERT_EQ(ogeler.size(), o.veri.sonuclar.size());
    EXPECT_EQ(y->cagir(t, "cget", "-height").tam(), 3);
    for (std::size_t i = 0; i < ogeler.size(); ++i) {
        const SonucSatiri& s = o.veri.sonuclar[i];
        const auto deger = y->cagir(t, "item", ogeler[i], "-values").metinler();
        ASSERT_EQ(deger.size(), 7u);
        EXPECT_EQ(deger[0], i == 1 ? "2 ×3" : "1");
        EXPECT_EQ(deger[2], std::to_string(s.parca_sayisi));
        EXPECT_EQ(deger[4], sabit(*s.kesim_uzunlugu_mm / 1000.0, 2));
        EXPECT_EQ(deger[5], std::to_string(s.delme_sayisi));
    }
    const std::string metin = y->cagir(w + ".f.m", "cget", "-text").metin();
    EXPECT_EQ(metin.rfind("Toplam: 4 plaka (2 yerleşim) • kesim " + sabit(o.veri.toplam_kesim_uzunlugu_mm / 1000.0, 2) +
                              " m • " + std::to_string(o.veri.toplam_delme) + " delme • ",
                          0),
              0u)
        << metin;
    // Without a price tool: the gas's hourly rate and the kg-price warning.
    EXPECT_NE(metin.find("KESİM (İŞÇİLİK): €" + gruplu(o.fiyat.iscilik.toplam, 2) + "  (saat ücreti 45 €)"),
              std::string::npos)
        << metin;
    EXPECT_NE(metin.find("MALZEME: ₺" + gruplu(o.fiyat.malzeme.toplam, 2)), std::string::npos);
    EXPECT_EQ(metin.substr(metin.size() - std::string("⚠ kg fiyatı girilmemiş (Parametre ayarları)").size()),
              "⚠ kg fiyatı girilmemiş (Parametre ayarları)");
    y->cagir("destroy", w);

    // With the price tool's values: labour by the metre, a kg price, the
    // company; the summary shows the rates the job summary used.
    Json fiyat_ayari = Json::object();
    auto d = app::fiyat_degiskenleri_olustur(*y, fiyat_ayari, [] {});
    for (auto& [ad, v] : d->oranlar) {
        if (ad == "kesim_fiyati") v->ata("2,5");
        if (ad == "kg_fiyati") v->ata("30");
    }
    d->fiyat_yontemi->ata("metre");
    for (auto& [ad, v] : d->firma)
        if (ad == "ad") v->ata("  Örnek Lazer  ");
    kabuk->fiyat = d.get();
    const FiyatAraciDegerleri fd = fiyat_araci_degerleri(*d);
    EXPECT_EQ(fd.oranlar.kesim_fiyati, "2,5");
    EXPECT_EQ(fd.fiyat_yontemi, "metre");
    EXPECT_EQ(firma_bilgisi(*d).ad, "Örnek Lazer");
    const IsOzeti o2 = pencere_hesabi(*n);
    EXPECT_DOUBLE_EQ(o2.oranlar.kesim_fiyati, 2.5);
    EXPECT_DOUBLE_EQ(o2.fiyat.iscilik.toplam, o2.veri.toplam_kesim_uzunlugu_mm / 1000.0 * 2.5);
    const std::string w2 = _fiyat_ozeti(*n);
    const std::string metin2 = y->cagir(w2 + ".f.m", "cget", "-text").metin();
    EXPECT_NE(metin2.find("KESİM (İŞÇİLİK): €" + gruplu(o2.fiyat.iscilik.toplam, 2) + "  (kesim 2.5 €/m, delme 0 €/adet)"),
              std::string::npos)
        << metin2;
    EXPECT_EQ(metin2.find("⚠"), std::string::npos);
    y->cagir("destroy", w2);
    kabuk->fiyat = nullptr;

    // No layouts: a message and no window.
    n->is_->levhalar.clear();
    EXPECT_TRUE(_fiyat_ozeti(*n).empty());
    EXPECT_EQ(mesajlar.back().metin, "Önce dizilim yapın.");
}

// The price summary names what it priced as 0 without a setting to price
// by: a stored setting it could not read (a VAT stored as "1 8", a density
// of "7.850" from a file of the version before), a density that is empty or
// 0 as it names a missing kg price.
TEST_F(CiktiKomutTest, FiyatOzetiOkunamayanVeEksikAyariAdlar) {
    Json fiyat_ayari = Json::object();
    auto d = app::fiyat_degiskenleri_olustur(*y, fiyat_ayari, [] {});
    auto oran = [&](const char* k) {
        for (auto& [ad, v] : d->oranlar)
            if (ad == k) return v;
        return static_cast<app::MetinDegiskeni*>(nullptr);
    };
    oran("kg_fiyati")->ata("30");
    kabuk->fiyat = d.get();
    const struct {
        const char *kdv, *yogunluk;
        std::vector<std::string> satirlar;
    } durumlar[] = {
        {"18", "7850", {}},
        {"%18", "7850", {}},
        {"1 8", "7850", {"⚠ Okunamayan fiyat ayarı (0 sayıldı): KDV (%)"}},
        {"18", "", {"⚠ yoğunluk girilmemiş (Parametre ayarları)"}},
        {"18", "0", {"⚠ yoğunluk girilmemiş (Parametre ayarları)"}},
        {"18", "7.850",
         {"⚠ yoğunluk girilmemiş (Parametre ayarları)", "⚠ Okunamayan fiyat ayarı (0 sayıldı): Yoğunluk (kg/m³)"}},
    };
    for (const auto& c : durumlar) {
        d->kdv->ata(c.kdv);
        oran("yogunluk")->ata(c.yogunluk);
        const std::string w = _fiyat_ozeti(*n);
        ASSERT_FALSE(w.empty());
        const std::string metin = y->cagir(w + ".f.m", "cget", "-text").metin();
        y->cagir("destroy", w);
        std::string beklenen;
        for (const std::string& s : c.satirlar) beklenen += "\n" + s;
        const std::size_t uyari = metin.find("\n⚠");
        EXPECT_EQ(uyari == std::string::npos ? std::string() : metin.substr(uyari), beklenen) << c.kdv << " " << c.yogunluk;
    }
    kabuk->fiyat = nullptr;
}

// Before the first save every output carries the job's one name, as the
// G-code does: the sheet DXF files and the quote alike.
TEST_F(CiktiKomutTest, KaydedilmemisIsTekAdlaCiktiVerir) {
    n->is_->dosya_yolu.reset();
    n->is_->ad = "Müşteri Ağ-12";
    komut_calistir(*n, "_dxf_aktar", {"geometri", "1"});
    EXPECT_EQ(dosyalar(hedef()), (std::vector<std::string>{"Müşteri Ağ-12_geo_01.dxf", "Müşteri Ağ-12_geo_02.dxf"}));
    yhi_cevabi = false;
    komut_calistir(*n, "_pdf", {"0"});
    EXPECT_EQ(pdf_adi, "Müşteri Ağ-12_teklif.pdf");
}

TEST_F(CiktiKomutTest, PdfTeklifBellekteResimlerGeciciKlasordeKalmaz) {
    // Counted in a temporary folder of this test's own: another quote test
    // running beside it would change the count of a shared one.
    const velmorak::test::OzelGeciciDizin tmp;
    ASSERT_EQ(fs::temp_directory_path(), tmp.yol());
    auto gecici_say = [&tmp] {
        int s = 0;
        for (const auto& e : fs::directory_iterator(tmp.yol()))
            if (e.path().filename().string().rfind("velmorak_teklif_", 0) == 0) ++s;
        return s;
    };
    const int once = gecici_say();
    n->is_->dosya_yolu = (kok / "musteri.eski.nest").string();
    // Missing kg price: "no" shows the quote as it is.
    komut_calistir(*n, "_pdf", {"1"});
    ASSERT_EQ(sorular.size(), 1u);
    EXPECT_EQ(sorular[0].rfind("Fiyat: Fiyat ayarlarında eksik var:\n• Malzeme kg fiyatı girilmemiş", 0), 0u);
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf_adi, "musteri.eski_yerlesimli_teklif.pdf");
    EXPECT_EQ(pdf_basligi, "Özel rapor");
    EXPECT_EQ(gecici_say(), once);
    EXPECT_EQ(y->cagir(n->pen(), "cget", "-cursor").metin(), "");
    EXPECT_NE(log_metni().find("Rapor görüntülendi: musteri.eski_yerlesimli_teklif.pdf"), std::string::npos);
    // Yes opens the price settings, then the quote is built all the same.
    int ayar_acildi = 0;
    cikti_durumu(*n).fiyat_ayarlari = [&] { return ++ayar_acildi > 0; };
    yhi_cevabi = true;
    pdf.clear();
    komut_calistir(*n, "_pdf", {"0"});
    EXPECT_EQ(ayar_acildi, 1);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf_adi, "musteri.eski_teklif.pdf");
    EXPECT_NE(log_metni().find("Fiyat ayarları kaydedildi."), std::string::npos);
    // Cancel builds nothing.
    pdf.clear();
    yhi_cevabi = std::nullopt;
    komut_calistir(*n, "_pdf", {"0"});
    EXPECT_TRUE(pdf.empty());
}

// In English the report's suggested name is English, as the quote's is.
TEST_F(CiktiKomutTest, RaporunOnerilenAdiDilinde) {
    dil::kur("en");
    dosya_cevabi = "";
    komut_calistir(*n, "_csv_rapor");
    dil::detail::sifirla();
    ASSERT_EQ(dosya_sorulari.size(), 1u);
    EXPECT_EQ(dosya_sorulari[0].dosya.rfind("report_", 0), 0u) << dosya_sorulari[0].dosya;
}

TEST_F(CiktiKomutTest, RaporCsvVeXlsx) {
    n->is_->parcalar[0]->ad = "=1+1";
    dosya_cevabi = (hedef() / "rapor.CSV").string();
    komut_calistir(*n, "_csv_rapor");
    ASSERT_EQ(dosya_sorulari.size(), 1u);
    EXPECT_EQ(dosya_sorulari[0].dosya, "rapor_" + [] {
        std::time_t s = 1736847000;
        std::tm t{};
        localtime_r(&s, &t);
        char b[32];
        std::strftime(b, sizeof b, "%Y%m%d_%H%M", &t);
        return std::string(b);
    }() + ".xlsx");
    const std::string csv = oku(hedef() / "rapor.CSV");
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(csv.find("\r\n'=1+1;"), std::string::npos);
    dosya_cevabi = (hedef() / "rapor.xlsx").string();
    komut_calistir(*n, "_csv_rapor");
    EXPECT_EQ(oku(hedef() / "rapor.xlsx").substr(0, 2), "PK");
    EXPECT_NE(log_metni().find("Excel raporu kaydedildi: " + dosya_cevabi), std::string::npos);
    // A folder that does not exist: the report box with the path, no file.
    dosya_cevabi = (kok / "yok" / "r.xlsx").string();
    mesajlar.clear();
    komut_calistir(*n, "_csv_rapor");
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].baslik, "Rapor");
    EXPECT_NE(mesajlar[0].metin.find(dosya_cevabi), std::string::npos) << mesajlar[0].metin;
}

// The phone server's view of the program through the shell: the job of the
// open nesting window, its technology record, no price values without a
// price tool; a saved job handed to the uploader does nothing while the
// service is not configured.
class CiktiKabukTest : public tk::test::TkTest {};

TEST_F(CiktiKabukTest, TelefonKaynaklariAcikIsiGorur) {
    if (IsSkipped()) return;
    test_klasoru k;
    app::kancalar() = {};
    kabuga_bagla();
    app::UygulamaSecenekleri s;
    s.ayar_dosyasi = k.yol / "ayarlar.json";
    s.ekran_goruntusu = false;
    s.cokme_yakala = false;
    s.tek_kopya_dinle = false;
    app::Kutular kt;
    kt.mesaj = [](const std::string&, const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
    };
    kt.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
        velmorak::test::kutuya_gelen({baslik, metin});
        return false;
    };
    kt.dosya_ac = [](const std::string&, const std::string&, const auto&) { return std::string(); };
    s.kutular = kt;
    {
        app::Uygulama u(*y, s);
        auto& h = telefon::kaynak_kancalari();
        ASSERT_TRUE(h.acik_is && h.teknoloji && h.fiyat_degerleri && h.firma && h.fiyat_surumu);
        EXPECT_EQ(h.acik_is(u), nullptr);
        auto w = u._yerlesim_ac(ornek::iki_levhali());
        ASSERT_TRUE(w);
        auto* n = dynamic_cast<NestPenceresi*>(w.get());
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(h.acik_is(u), n->is_.get());
        const Json tek = h.teknoloji(u, *n->is_);
        EXPECT_EQ(tek, n->teknoloji());
        EXPECT_FALSE(h.fiyat_degerleri(u));
        EXPECT_EQ(h.fiyat_surumu(u), 0u);
        EXPECT_FALSE(telefon::yukleyici(u).tetikle(n->is_));
        n->_buluta_gonder();
        EXPECT_FALSE(telefon::yukleyici(u).calisiyor());
        telefon::kapat(u);
        for (auto& p : u.nestler) y->cagir("destroy", p->pen());
    }
    app::kancalar() = {};
}
