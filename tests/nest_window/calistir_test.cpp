// The nesting runs of the window under Xvfb, on the real runner: a short
// automatic run nests every copy that fits with one undo step; the stop
// button ends a long run soon with the best result found; a window closed
// in the middle of a run goes cleanly; a result cut three times never takes
// more copies than ordered; a plate row deleted in the nest task window
// leaves every result on its own plate; the stop button ends a plate change;
// "only this part" hands the row's type alone to the automatic nest window.
#include "ortak/kutu_kaydi.h"
#include "ortak/tam_aralik.h"
#include "nest_window/calistirici.h"
#include "nest_window/calistirma_isleri.h"
#include "nest_window/calistirma_mantik.h"
#include "nest_window/ilerleme_onizleme.h"
#include "nest_window/kaynak.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/paneller.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/yuva_komutlari.h"

#include "tk/tk_test_ortak.h"
#include "ortak/bekleme.h"
#include "ortak/gecici_klasor.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;

namespace {

using Saat = std::chrono::steady_clock;

double saniye(Saat::time_point t0) { return std::chrono::duration<double>(Saat::now() - t0).count(); }

// Part types on one 3000 × 1500 plate, `adet` of each, no results yet.
Is bos_is(int adet, double olcek, const Json& yuva) {
    Is is_;
    is_.ad = "Çalıştırma";
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle(ornek::parcalar(olcek));
    for (auto& p : is_.parcalar) p->adet = adet;
    is_.ayarlar["yuva"] = yuva;
    is_.degisti = false;
    return is_;
}

// The number of the part type named `ad`, -1 when the job has none.
int tur_no(const Is& is_, const std::string& ad) {
    for (std::size_t t = 0; t < is_.parcalar.size(); ++t)
        if (is_.parcalar[t]->ad == ad) return static_cast<int>(t);
    return -1;
}

// A job of the test data, read without a note, with the search time `sure`.
Is kayitli_is(const std::string& ad, double sure) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/") + ad);
    EXPECT_TRUE(eksik.empty()) << eksik.front();
    is_.ayarlar["sure"] = sure;
    is_.degisti = false;
    Is r = std::move(is_);
    return r;
}

// The quickest search: two seconds and no passes after it.
Json kisa() {
    return Json{{"strateji", "Birincil"}, {"kullanim", 0}, {"bosluk_doldur", false}, {"son_levha_bosalt", false},
                {"desen", "Kapalı"}};
}
// A search of half a minute.
Json uzun() { return Json{{"strateji", "Profesyonel"}, {"kullanim", 100}, {"desen", "Kapalı"}}; }

// English from here to the end of a test of the Turkish run (the English
// run has it from the start and keeps it): what the log gets next is read
// as an English user reads it.
struct Ingilizce {
    const bool kuran = !dil::ingilizce();
    Ingilizce() {
        if (kuran) dil::kur("en");
    }
    ~Ingilizce() {
        if (kuran) dil::detail::sifirla();
    }
};

// The log's lines that begin with `bas`.
std::vector<std::string> satirlar(const std::string& gunluk, const std::string& bas) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < gunluk.size()) {
        std::size_t son = gunluk.find('\n', i);
        if (son == std::string::npos) son = gunluk.size();
        const std::string satir = gunluk.substr(i, son - i);
        // a line's time stamp stands before its text
        const std::size_t k = satir.find(bas);
        if (k != std::string::npos) r.push_back(satir.substr(k));
        i = son + 1;
    }
    return r;
}

class CalistirTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        panelleri_bagla();
    }
    void TearDown() override {
        n.reset();
        TkTest::TearDown();
    }
    void ac(Is is_) {
        Kutular kutular;
        kutular.evet_hayir_iptal = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return std::optional<bool>(false);
        };
        kutular.mesaj = [this](const std::string&, const std::string&, const std::string& b, const std::string& m) { velmorak::test::kutuya_gelen({b, m});
            mesajlar.push_back(b + ": " + m);
        };
        kutular.dosya = [](const std::string&, const Kutular::DosyaSorusu&) { return std::string(); };
        n = std::make_unique<NestPenceresi>(*y, ".", nullptr, std::move(is_), kutular);
        y->cagir("wm", "attributes", n->pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n->pen(), "1200x800+0+0");
        ASSERT_TRUE(y->bekle([&] { return n->tam_cizim_sayisi > 0 && !n->ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
    }
    std::string etiket() {
        auto g = ilerleme_penceresi(*n);
        return g ? y->cagir(g->etiket, "cget", "-text").metin() : "";
    }
    std::string gunluk() { return y->cagir(n->log_cizim, "get", "1.0", "end").metin(); }
    // "Nest task…" confirmed with nothing changed: whether its window opened.
    // The window is modal: its OK is pressed from the event loop.
    bool gorevi_onayla() {
        std::string pen;
        tk::Zamanlayici is = y->sonra(300, [&] {
            for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
                if (c.find(".yuva_gorevi") != std::string::npos) pen = c;
            if (!pen.empty()) y->cagir(pen + ".alt.tamam", "invoke");
        });
        komut_calistir(*n, "_gorev_ayarla");
        return !pen.empty();
    }
    // Starts the automatic run and waits until its search has reported a
    // first best layout (the label of the first layout's copies, "Deneme 1
    // —  %…", comes before it), while the run goes on.
    IlerlemeGorunumu ilk_sonucu_bekle() {
        komut_calistir(*n, "_dizilim", {"tum", "oto"});
        auto g = ilerleme_penceresi(*n);
        EXPECT_TRUE(g);
        if (!g) return {};
        EXPECT_TRUE(y->bekle(
            [&] { return etiket().find("şu ana kadar en iyi") != std::string::npos || !is_calisiyor(*n); }, 60000ms));
        EXPECT_TRUE(is_calisiyor(*n)) << "the search ended before it could be stopped";
        return *g;
    }
    std::unique_ptr<NestPenceresi> n;
    std::vector<std::string> mesajlar;
};

TEST_F(CalistirTest, KisaOtomatikYuvaHerKopyayiTekGeriAdimlaDizer) {
    // The plain part types only: a two-second search under the sanitizers
    // may not reach every copy of the drawn gear.
    Is is_ = bos_is(3, 1.0, kisa());
    for (std::size_t t = 0; t < is_.parcalar.size(); ++t)
        if (is_.parcalar[t]->ad == "Dişli") is_.parcalar[t]->adet = 0;
    ac(std::move(is_));
    const std::size_t geri = n->is_->_geri.size();
    // Through the automatic nest window: it is modal, so its start button is
    // pressed from the event loop while it waits.
    std::string oto;
    tk::Zamanlayici basla = y->sonra(300, [&] {
        for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
            if (c.find(".otomatik_yuva") != std::string::npos) oto = c;
        if (!oto.empty()) y->cagir(oto + ".alt.baslat", "invoke");
    });
    komut_calistir(*n, "_dizilim");
    ASSERT_FALSE(oto.empty());
    EXPECT_FALSE(y->var_mi(oto));
    EXPECT_EQ(n->is_->ayarlar["yuva"]["strateji"], "Birincil");
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    EXPECT_EQ(y->cagir("wm", "title", g->pencere).metin(), "Otomatik yuva");
    ASSERT_TRUE(g->onizleme);
    // The grab is taken once the progress window is shown.
    EXPECT_TRUE(y->bekle([&] { return y->cagir("grab", "current").metin() == g->pencere; }, velmorak::test::BEKLEME));
    // A second request while the run goes on is dropped.
    komut_calistir(*n, "_dizilim", {"tum", "oto"});
    komut_calistir(*n, "_bosluklari_doldur");
    EXPECT_EQ(son_is_no(*n), 1);
    bool ozet_geldi = false;
    ASSERT_TRUE(y->bekle(
        [&] {
            if (auto h = ilerleme_penceresi(*n); h && h->onizleme && h->onizleme->ozet()) ozet_geldi = true;
            return !is_calisiyor(*n);
        },
        120000ms));
    EXPECT_FALSE(y->var_mi(g->pencere));
    EXPECT_TRUE(y->cagir("grab", "current").metin().empty());
    const std::vector<int> yerlesen = n->is_->yerlesen_sayisi();
    for (std::size_t t = 0; t < yerlesen.size(); ++t)
        EXPECT_EQ(yerlesen[t], n->is_->parcalar[t]->adet) << n->is_->parcalar[t]->ad;
    EXPECT_FALSE(n->is_->levhalar.empty());
    EXPECT_EQ(n->tv.aktif, 0);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_NE(gunluk().find("Dizilim bitti: "), std::string::npos);
    EXPECT_TRUE(mesajlar.empty());
    (void)ozet_geldi;  // the preview may or may not have been reached in two seconds
    ASSERT_TRUE(n->_geri_al());
    EXPECT_TRUE(n->is_->levhalar.empty());
}

TEST_F(CalistirTest, DurdurEnIyiSonucuHemenUygular) {
    ac(bos_is(12, 1.0, uzun()));
    const IlerlemeGorunumu g = ilk_sonucu_bekle();
    ASSERT_FALSE(HasFailure());
    const auto t0 = Saat::now();
    y->cagir(g.dugme, "invoke");
    EXPECT_EQ(etiket(), "Durduruluyor… en iyi sonuç alınıyor.");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    const double s = saniye(t0);
    std::printf("durdurma: %.2f s\n", s);
    EXPECT_LT(s, 10.0);  // the search would have run for half a minute
    EXPECT_FALSE(n->is_->levhalar.empty()) << gunluk();
    EXPECT_NE(gunluk().find("Dizilim bitti: "), std::string::npos);
}

// Three priority levels, stopped once the first has its layout: the copies
// of the two levels never begun are named in the log and in the box as
// stopped before their turn, and the summary counts what is not placed.
TEST_F(CalistirTest, DurdurulanSeviyelerinKopyalariListelenir) {
    Json yuva = uzun();
    yuva["oncelik_kullan"] = true;
    Is is_ = bos_is(12, 1.0, yuva);
    for (auto& p : is_.parcalar) {
        if (p->ad == "Dişli") p->adet = 0;
        p->oncelik = p->ad == "Flanş" ? 1 : p->ad == "Braket" ? 2 : 3;
    }
    ac(std::move(is_));
    const IlerlemeGorunumu g = ilk_sonucu_bekle();
    ASSERT_FALSE(HasFailure());
    y->cagir(g.dugme, "invoke");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    std::size_t konan = 0;
    for (const Levha& l : n->is_->levhalar)
        for (const Yerlesim& k : l.parcalar) {
            ++konan;
            EXPECT_EQ(n->is_->parcalar[static_cast<std::size_t>(k.tur)]->ad, "Flanş");
        }
    const std::string log = gunluk();
    const std::size_t bas = log.find("⚠ Yerleştirilmedi: ");
    ASSERT_NE(bas, std::string::npos) << log;
    const std::string satir = log.substr(bas, log.find('\n', bas) - bas);
    EXPECT_NE(satir.find("Braket ×12"), std::string::npos) << satir;
    EXPECT_NE(satir.find("Kapak ×12"), std::string::npos) << satir;
    EXPECT_NE(satir.find("(durduruldu, sıra bu parçalara gelmeden)"), std::string::npos) << satir;
    EXPECT_NE(log.find(" kullanım, " + std::to_string(36 - konan) + " kopya yerleştirilmedi."), std::string::npos) << log;
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("Dizilim: ", 0), 0u) << mesajlar[0];
    EXPECT_NE(mesajlar[0].find("Durduruldu, sıra gelmeden yerleştirilmeyen parçalar:\n"), std::string::npos) << mesajlar[0];
    EXPECT_NE(mesajlar[0].find("Braket ×12"), std::string::npos) << mesajlar[0];
}

TEST_F(CalistirTest, CalisirkenKapananPencereTemizKapanir) {
    ac(bos_is(12, 1.0, uzun()));
    komut_calistir(*n, "_dizilim", {"tum", "oto"});
    ASSERT_TRUE(ilerleme_penceresi(*n));
    ASSERT_TRUE(y->bekle([&] { return etiket().rfind("Deneme", 0) == 0 || !is_calisiyor(*n); }, 60000ms));
    const auto t0 = Saat::now();
    n.reset();
    const double s = saniye(t0);
    std::printf("kapatma: %.2f s\n", s);
    EXPECT_LT(s, 10.0);
    // The queue and the timers went with the window: the loop runs on.
    y->bekle([] { return false; }, 400ms);
}

// A run whose stock runs short reports millions of times (six million
// progress texts in half a minute): the window answers all the while, the
// label shows the run's latest text and the preview its latest layout, and
// the job's end still comes through once.
TEST_F(CalistirTest, IlerlemeSelindePencereCevapVerirSonMetniGosterir) {
    Is is_;
    is_.ad = "Örnek iş";
    is_.degisti = false;
    ac(std::move(is_));
    constexpr long long SEL = 6000000;
    const std::string son = deneme_metni(SEL, 2, 284);
    auto goruldu = std::make_shared<std::atomic<bool>>(false);
    int biten = 0;
    ArkaIs a;
    a.baslik = "Otomatik yuva";
    a.onizleme = true;
    a.is = [goruldu, son](IsBaglami& b) {
        for (long long i = 0; i < SEL; ++i) {
            b.bildir(kopya_metni(deneme_metni(static_cast<int>(i / 60), 2, 284), static_cast<std::size_t>(i % 60) * 5, 300));
            if (i % 100000 == 0) b.levha_bildir({LevhaOzeti{1000.0 + static_cast<double>(i / 100000), 500.0, {}}});
        }
        b.bildir(son);
        // Until the label has shown the last text (the run would go on meanwhile).
        const auto t0 = Saat::now();
        while (!goruldu->load() && saniye(t0) < 120.0) std::this_thread::sleep_for(5ms);
    };
    a.bitti = [&biten] { ++biten; };
    ASSERT_TRUE(arka_plan_baslat(*n, std::move(a)));
    const auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g && g->onizleme);
    // A 5 ms tick: the longest gap between two is the longest a click waits.
    Saat::time_point onceki = Saat::now();
    Saat::duration en_uzun{};
    double son_ozet = 0.0;
    std::function<void()> tik;
    tk::Zamanlayici z;
    tik = [&] {
        const auto simdi = Saat::now();
        en_uzun = std::max(en_uzun, simdi - onceki);
        onceki = simdi;
        if (!goruldu->load() && etiket() == t(son)) {
            const auto h = ilerleme_penceresi(*n);
            son_ozet = h && h->onizleme && h->onizleme->ozet() && h->onizleme->ozet()->size() == 1
                           ? h->onizleme->ozet()->front().genislik
                           : 0.0;
            goruldu->store(true);
        }
        z = y->sonra(5, tik);
    };
    tik();
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 600000ms));
    z.iptal();
    const double s = std::chrono::duration<double>(en_uzun).count();
    std::printf("en uzun bekleme: %.3f s\n", s);
    EXPECT_LT(s, 2.0);
    EXPECT_TRUE(goruldu->load());
    EXPECT_EQ(son_ozet, 1059.0);
    EXPECT_EQ(biten, 1);
    EXPECT_TRUE(mesajlar.empty());
}

TEST_F(CalistirTest, DurdurPlakaDegisiminiBitirir) {
    // A full sheet of one part type moved onto a plate that takes few of
    // them: the copies left over go through a search of ten seconds.
    Is is_ = bos_is(0, 1.0, uzun());
    is_.ayarlar["sure"] = 10.0;
    const int flans = tur_no(is_, "Flanş");
    ASSERT_GE(flans, 0);
    is_.levhalar.push_back(ornek::sirala(is_, 0, {flans}, 60, 10.0));
    const int adet = static_cast<int>(is_.levhalar[0].parcalar.size());
    is_.parcalar[static_cast<std::size_t>(flans)]->adet = adet;
    ac(std::move(is_));
    const PlakaSorusu eski_soru = plaka_sorusu();
    plaka_sorusu() = [](NestPenceresi&, const Levha&, int) -> std::optional<Json> {
        return Json{{"stok_no", nullptr}, {"x", 600}, {"y", 500}, {"marj", 10}, {"ad", "Küçük"}, {"listeye_ekle", false}};
    };
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sag);
    const std::size_t geri = n->is_->_geri.size();
    sag->_plaka_degistir(0);
    plaka_sorusu() = eski_soru;
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    EXPECT_EQ(y->cagir("wm", "title", g->pencere).metin(), "Plaka değiştir");
    ASSERT_TRUE(y->bekle([&] { return etiket().rfind("Sığmayan ", 0) == 0 || !is_calisiyor(*n); }, 60000ms));
    ASSERT_TRUE(is_calisiyor(*n)) << "the plate change ended before it could be stopped";
    const auto t0 = Saat::now();
    y->cagir(g->dugme, "invoke");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    const double sn = saniye(t0);
    std::printf("plaka değişimi durdurma: %.2f s\n", sn);
    EXPECT_LT(sn, 5.0);  // the search would have run for ten seconds
    // What was found is applied as one step; no copy is lost.
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_EQ(n->is_->levhalar[0].stok_no, 1);
    EXPECT_DOUBLE_EQ(n->is_->levhalar[0].genislik, 600);
    EXPECT_LE(n->is_->yerlesen_sayisi()[static_cast<std::size_t>(flans)], adet);
    EXPECT_NE(gunluk().find("Sonuç1: plaka Küçük 600×500"), std::string::npos);
    EXPECT_TRUE(mesajlar.empty());
}

// The plate change takes its search time as the re-nest reads it: a time
// stored as a text that holds no number stops the change with its line,
// where it ran for a time of its own; a text with its seconds reads.
TEST_F(CalistirTest, PlakaDegisimiAramaSuresiniBirOkumaylaOkur) {
    Is is_ = bos_is(0, 1.0, uzun());
    const int flans = tur_no(is_, "Flanş");
    ASSERT_GE(flans, 0);
    is_.levhalar.push_back(ornek::sirala(is_, 0, {flans}, 6, 10.0));
    ac(std::move(is_));
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sag);
    const PlakaSorusu eski_soru = plaka_sorusu();
    plaka_sorusu() = [](NestPenceresi&, const Levha&, int) -> std::optional<Json> {
        return Json{{"stok_no", nullptr}, {"x", 600}, {"y", 500}, {"marj", 10}, {"ad", "Dar"}, {"listeye_ekle", false}};
    };
    const double genislik = n->is_->levhalar[0].genislik;
    const std::size_t geri = n->is_->_geri.size();
    for (const char* sure : {"5a", "1,5a", "2 5", ""}) {
        SCOPED_TRACE(sure);
        n->is_->ayarlar["sure"] = sure;
        sag->_plaka_degistir(0);
        EXPECT_FALSE(is_calisiyor(*n));
        ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
        const std::string sistem = y->cagir(n->log_sistem, "get", "1.0", "end").metin();
        EXPECT_NE(sistem.find(std::string("Arama süresi sayı olmalı: ") + sure), std::string::npos) << sistem;
        EXPECT_EQ(n->is_->_geri.size(), geri);
        EXPECT_DOUBLE_EQ(n->is_->levhalar[0].genislik, genislik);
    }
    n->is_->ayarlar["sure"] = "0,5 sn";
    sag->_plaka_degistir(0);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    plaka_sorusu() = eski_soru;
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_DOUBLE_EQ(n->is_->levhalar[0].genislik, 600);
    EXPECT_TRUE(mesajlar.empty());
}

// Stop while the plate change lays the sheet's own copies on the new plate:
// the copies that did not fit go back to the list, and the log line says
// how many, as the re-nest's does.
TEST_F(CalistirTest, PlakaDegisimiDuruncaListeyeDonenleriSoyler) {
    Is is_ = kayitli_is("coil_run_saved_en.nest", 10.0);
    const std::size_t once = is_.levhalar.at(0).parcalar.size();
    ac(std::move(is_));
    const PlakaSorusu eski_soru = plaka_sorusu();
    plaka_sorusu() = [](NestPenceresi&, const Levha&, int) -> std::optional<Json> {
        return Json{{"stok_no", nullptr}, {"x", 800}, {"y", 1250}, {"marj", 10}, {"ad", "Dar"}, {"listeye_ekle", false}};
    };
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sag);
    sag->_plaka_degistir(0);
    plaka_sorusu() = eski_soru;
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    ASSERT_TRUE(y->bekle([&] { return etiket().rfind("Sonuç1 yeni plakaya", 0) == 0 || !is_calisiyor(*n); }, 60000ms));
    ASSERT_TRUE(is_calisiyor(*n)) << "the plate change ended before it could be stopped";
    y->cagir(g->dugme, "invoke");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    const std::size_t kalan = n->is_->levhalar[0].parcalar.size();
    ASSERT_LT(kalan, once);
    EXPECT_NE(gunluk().find(t_doldur(" — {0} parça sığmadı, listeye döndü", {std::to_string(once - kalan)})),
              std::string::npos)
        << gunluk();
    EXPECT_TRUE(mesajlar.empty());
}

TEST_F(CalistirTest, SadeceBuParcaYalnizOSatiriOtomatikYuvaPenceresineVerir) {
    ac(bos_is(2, 1.0, kisa()));
    std::vector<std::pair<int, std::string>> sorulan;
    const OtomatikYuvaSorusu eski = otomatik_yuva_sorusu();
    otomatik_yuva_sorusu() = [&](NestPenceresi&, int secili, const std::string& tur) {
        sorulan.emplace_back(secili, tur);
        return false;  // cancelled
    };
    n->liste_secili = {0, 2};
    n->liste_isaretli = {2};
    ASSERT_TRUE(parca_komutlari().contains("_sadece_bu_parca"));
    parca_komutlari().at("_sadece_bu_parca")(*n, {1, {}, {}});
    // A type the job does not have is refused before anything changes.
    parca_komutlari().at("_sadece_bu_parca")(*n, {99, {}, {}});
    otomatik_yuva_sorusu() = eski;
    EXPECT_EQ(sorulan, (std::vector<std::pair<int, std::string>>{{1, "sadece"}}));
    EXPECT_EQ(n->liste_secili, (std::set<int>{1}));
    EXPECT_EQ(n->liste_isaretli, (std::set<int>{2}));
    EXPECT_FALSE(is_calisiyor(*n));
    EXPECT_TRUE(n->is_->levhalar.empty());
}

TEST_F(CalistirTest, UcKezKesilenLevhaSiparistenFazlaParcaAlmaz) {
    Is is_ = bos_is(0, 1.0, kisa());
    const int kapak = tur_no(is_, "Kapak");
    ASSERT_GE(kapak, 0);
    Levha l = ornek::sirala(is_, 0, {kapak}, 1, 10.0);
    l.adet = 3;
    is_.levhalar.push_back(l);
    is_.parcalar[static_cast<std::size_t>(kapak)]->adet = 7;  // 3 placed, 4 to go
    ac(std::move(is_));
    n->tv.aktif = 0;
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_bolgeye_diz", {"0", "0", "3000", "1500"});
    ASSERT_TRUE(ilerleme_penceresi(*n));
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    const std::vector<int> yerlesen = n->is_->yerlesen_sayisi();
    EXPECT_EQ(yerlesen[static_cast<std::size_t>(kapak)], 6);  // one more copy, cut three times
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 2u);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_NE(gunluk().find("Bölgeye 1 parça yerleştirildi."), std::string::npos);
    // One copy remains: the sheet cut three times takes none of it.
    mesajlar.clear();
    komut_calistir(*n, "_paneli_doldur");
    EXPECT_FALSE(is_calisiyor(*n));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "Bilgi: Doldurulacak parça yok (kalan yok; listeden parça işaretleyin).");
    komut_calistir(*n, "_bolgeye_diz", {"0", "0", "3000", "1500"});
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    EXPECT_EQ(n->is_->yerlesen_sayisi()[static_cast<std::size_t>(kapak)], 6);
    EXPECT_EQ(mesajlar.back(), "Bölge yuvası: Bölgeye sığan parça yok.");
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    // Counts handed in for part types the job does not have are dropped.
    mesajlar.clear();
    komut_calistir(*n, "_bolgeye_diz", {"0", "0", "3000", "1500", "99:4", "-1:2", "x"});
    EXPECT_FALSE(is_calisiyor(*n));
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Bilgi: Dizilecek parça kalmadı."}));
}

TEST_F(CalistirTest, ArtikOlmayanAlanCokKesilenLevhadaSiparisiAsmaz) {
    Is is_ = bos_is(0, 1.0, kisa());
    const int kapak = tur_no(is_, "Kapak");
    ASSERT_GE(kapak, 0);
    for (int adet : {2, 1}) {
        Levha l = ornek::sirala(is_, 0, {kapak}, 1, 10.0);
        l.adet = adet;
        l.artik_cizgiler.push_back({1000.0, 0.0, 1000.0, 1500.0});
        is_.levhalar.push_back(l);
    }
    is_.parcalar[static_cast<std::size_t>(kapak)]->adet = 8;  // 3 placed, 5 to go
    ac(std::move(is_));
    n->tv.aktif = 0;
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_dizilim", {"kalan", "artiksiz"});
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    EXPECT_EQ(y->cagir("wm", "title", g->pencere).metin(), "Artık olmayan alana yuva");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    // The sheet cut twice takes two (four cut), the other one.
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 3u);
    EXPECT_EQ(n->is_->levhalar[1].parcalar.size(), 2u);
    EXPECT_EQ(n->is_->yerlesen_sayisi()[static_cast<std::size_t>(kapak)], 8);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_NE(gunluk().find("Artık olmayan alana 3 parça yerleştirildi (2 yerleşim)."), std::string::npos);
}

TEST_F(CalistirTest, BoslukDoldurmaDurdurulurGeriAdimSonucaAlinir) {
    Is is_ = bos_is(0, 1.0, kisa());
    is_.levhalar.push_back(ornek::sirala(is_, 0, {1, 2, 3}, 12, 10.0));
    is_.levhalar.push_back(ornek::sirala(is_, 0, {3}, 3, 10.0));
    for (const Levha& l : is_.levhalar)
        for (const Yerlesim& yr : l.parcalar) ++is_.parcalar[static_cast<std::size_t>(yr.tur)]->adet;
    ac(std::move(is_));
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_bosluklari_doldur");
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    EXPECT_EQ(y->cagir("wm", "title", g->pencere).metin(), "Boşluk doldurma…");
    // Nothing is taken before the result arrives.
    EXPECT_EQ(n->is_->_geri.size(), geri);
    // The window's close box stops the run like the button.
    y->cagir(y->cagir("wm", "protocol", g->pencere, "WM_DELETE_WINDOW").metin());
    EXPECT_EQ(etiket(), "Durduruluyor… en iyi sonuç alınıyor.");
    const auto t0 = Saat::now();
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    std::printf("boşluk doldurma durdurma: %.2f s\n", saniye(t0));
    EXPECT_LT(saniye(t0), 10.0);
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_NE(gunluk().find("Boşluk doldurma:"), std::string::npos);
    const std::vector<int> yerlesen = n->is_->yerlesen_sayisi();
    for (std::size_t t = 0; t < yerlesen.size(); ++t) EXPECT_EQ(yerlesen[t], n->is_->parcalar[t]->adet);
}

TEST_F(CalistirTest, IslerSiraylaNumaralanirTamamlamaHatasiGosterilir) {
    ac(bos_is(1, 1.0, kisa()));
    std::vector<std::string> olan;
    for (int k = 0; k < 2; ++k) {
        ArkaIs a;
        a.baslik = "Deneme işi";
        a.is = [](IsBaglami& b) { b.bildir("çalışıyor"); };
        a.bitti = [&olan, k] {
            olan.push_back("bitti " + std::to_string(k));
            if (k == 1) throw std::runtime_error("tamamlama olmadı");
        };
        ASSERT_TRUE(arka_plan_baslat(*n, std::move(a)));
        EXPECT_EQ(son_is_no(*n), k + 1);
        EXPECT_FALSE(arka_plan_baslat(*n, ArkaIs{}));  // one job at a time
        ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    }
    EXPECT_EQ(olan, (std::vector<std::string>{"bitti 0", "bitti 1"}));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0], "Hata: tamamlama olmadı");
    EXPECT_NE(y->cagir(n->log_sistem, "get", "1.0", "end").metin().find("HATA: tamamlama olmadı"), std::string::npos);
}

// Four plates in a 2 x 2 grid that the engine, laying them one at a time,
// does not match: nested again, the sheet keeps all four, the log says so
// truthfully, and a sheet left as it was leaves no undo step.
TEST_F(CalistirTest, YenidenDizilenLevhaKopyalariniKaybetmez) {
    ac(kayitli_is("yeniden_diz_2x2_marj10.nest", 0.5));
    n->tv.aktif = 0;
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    EXPECT_EQ(n->is_->levhalar[0].parcalar.size(), 4u);
    for (const auto& [t, k] : n->is_->kalanlar()) EXPECT_EQ(k, 0) << "type " << t;
    const std::string g = gunluk();
    EXPECT_EQ(g.find("sığmadı"), std::string::npos) << g;
    if (g.find("Levha yeniden dizilmedi: bundan iyi bir yerleşim bulunamadı, levha olduğu gibi kaldı.") !=
        std::string::npos) {
        EXPECT_EQ(n->is_->_geri.size(), geri);
        EXPECT_FALSE(n->is_->degisti);
    } else {
        EXPECT_NE(g.find("Levha yeniden dizildi: %"), std::string::npos) << g;
    }
    EXPECT_TRUE(mesajlar.empty());
}

// The engine's layout of 27 bars in five common-edge groups on an arc
// remnant, one bar moved 0.3 mm into the margin by hand: nested again, the
// sheet keeps all 27 and its groups, and no copy goes back to the list.
TEST_F(CalistirTest, ElleKaydirilanKopyaliLevhaYenidenDizilinceKopyaGeriGitmez) {
    auto [is_, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_27_cubuk_biri_kaymis.nest");
    ASSERT_TRUE(eksik.empty());
    is_.ayarlar["sure"] = 0.5;
    ac(std::move(is_));
    n->tv.aktif = 0;
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    const Levha& l = n->is_->levhalar[0];
    EXPECT_EQ(l.parcalar.size(), 27u);
    EXPECT_EQ(l.ortak_gruplar.size(), 5u);
    EXPECT_TRUE(n->motor->cakisanlar(l).empty());
    const std::string g = gunluk();
    EXPECT_EQ(g.find("sığmadı"), std::string::npos) << g;
    EXPECT_NE(g.find("Levha yeniden dizildi: %"), std::string::npos) << g;
    EXPECT_EQ(n->is_->_geri.size(), geri + 1);
    EXPECT_TRUE(mesajlar.empty());
}

// 144 gussets at gap 0.5 with compensation 0.15, one moved 1 mm towards
// its neighbour by the arrow key (the copy test's tolerance exceeds the
// gap: the two overlap): nested again from the results panel's menu, the
// copy stands at the whole gap again, where the engine would place it, and
// every other copy where it stood; a copy that came back only as far as
// the tolerant test asks leaves the laser cutting through its neighbour.
TEST_F(CalistirTest, OkTusuylaKaydirilanKopyaYenidenDizilinceTamAraliktaDurur) {
    auto [is_, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_kosebent_ok_1mm.nest");
    ASSERT_TRUE(eksik.empty());
    is_.ayarlar["sure"] = 0.5;
    const Levha elle = is_.levhalar.at(0).kopya();
    ac(std::move(is_));
    n->tv.aktif = 0;
    ASSERT_FALSE(n->motor->cakisanlar(elle).empty());
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    const Levha& l = n->is_->levhalar[0];
    EXPECT_EQ(l.parcalar.size(), 144u);
    EXPECT_TRUE(n->motor->cakisanlar(l).empty());
    EXPECT_EQ(test::aralik_altinda_tasinanlar(*n->motor, elle, l), std::vector<int>{});
    const std::string g = gunluk();
    EXPECT_EQ(g.find("sığmadı"), std::string::npos) << g;
    EXPECT_NE(g.find("Levha yeniden dizildi: %"), std::string::npos) << g;
    EXPECT_TRUE(mesajlar.empty());
}

// A disc of 179 copies at gap 10 pushed 3 mm onto its neighbour by the
// arrow key after the sheet was laid: nested again, the disc the user moved
// gives way (back to its own place) and the neighbour that stood clean keeps
// its place; no copy goes back to the list. The search has next to no time,
// so that the mended sheet, not a layout found afresh, is what comes back.
TEST_F(CalistirTest, OkTusuylaItilenKopyaYenidenDizilinceKomsusuYerindeKalir) {
    tuval_araclarini_bagla();
    auto [is_, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_disk_komsu_gap10.nest");
    ASSERT_TRUE(eksik.empty());
    is_.ayarlar["sure"] = 0.01;
    const Levha dizilen = is_.levhalar.at(0).kopya();
    ac(std::move(is_));
    n->tv.aktif = 0;
    ASSERT_TRUE(n->motor->cakisanlar(dizilen).empty());
    // The sheet laid: nested again, it stands as it is.
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(n->is_->levhalar[0].parcalar.size(), 179u);
    // Disc 24 pushed up 3 mm, onto disc 25, by the arrow key.
    constexpr std::size_t DISK = 24, KOMSU = 25;
    n->ince_ayar_var.ata(true);
    n->hassas_var.ata("3");
    n->tv.secili = {static_cast<int>(DISK)};
    y->cagir("focus", "-force", n->tuval);
    y->cagir("event", "generate", n->tuval, "<KeyPress>", "-keysym", "Up");
    y->pompala();
    ASSERT_NEAR(n->is_->levhalar[0].parcalar[DISK].y, dizilen.parcalar[DISK].y + 3, 1e-9);
    ASSERT_FALSE(n->motor->cakisanlar(n->is_->levhalar[0]).empty());
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    const Levha& l = n->is_->levhalar[0];
    ASSERT_EQ(l.parcalar.size(), 179u);
    EXPECT_TRUE(n->motor->cakisanlar(l).empty());
    EXPECT_TRUE(n->motor->kesin_cakisanlar(l).empty());
    // Every copy the user did not move where it stood, the disc at its own
    // place.
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(l.parcalar[i].x, dizilen.parcalar[i].x, 1e-6);
        EXPECT_NEAR(l.parcalar[i].y, dizilen.parcalar[i].y, 1e-6);
    }
    EXPECT_NEAR(l.parcalar[KOMSU].y, dizilen.parcalar[KOMSU].y, 1e-9);
    const std::string g = gunluk();
    EXPECT_EQ(g.find("sığmadı"), std::string::npos) << g;
    EXPECT_TRUE(mesajlar.empty());
    // Where the copies were laid goes with the file.
    EXPECT_EQ(l.elle_degisenler(), std::set<int>{});
    test::GeciciKlasor k;
    n->is_->kaydet((k / "is.nest").string());
    auto [acilan, e2] = Is::ac((k / "is.nest").string());
    ASSERT_EQ(acilan.levhalar.size(), 1u);
    EXPECT_EQ(acilan.levhalar[0].elle_degisenler(), std::set<int>{});
}

// The record of where the copies were laid follows the part list and the
// file. Two types nobody laid stand before the discs: one is deleted, the
// other split ("Otomatik bölme"), each step undone and done again, and the
// job saved and opened again; through all of it only the disc the user
// pushed onto its neighbour reads as moved by hand, and the reopened job
// nested again sends it home while its neighbour keeps its place.
TEST_F(CalistirTest, ElleItilenKopyaParcaListesiDegisipIsYenidenAcilincaDaYerineDoner) {
    tuval_araclarini_bagla();
    auto [is_, eksik] = Is::ac(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_disk_komsu_gap10.nest");
    ASSERT_TRUE(eksik.empty());
    is_.ayarlar["sure"] = 0.01;
    const std::size_t turler = is_.parcalar.size();
    is_.parca_ekle({geometriden_parca("Tab", "", ornek::dikdortgen(0, 0, 50, 40), {}),
                    geometriden_parca("Ring", "", ornek::daire(100, 100, 100, 96), {ornek::daire(100, 100, 40, 48)})});
    std::rotate(is_.parcalar.begin(), is_.parcalar.end() - 2, is_.parcalar.end());
    for (Levha& l : is_.levhalar)
        for (Yerlesim& y : l.parcalar) y.tur += 2;
    const Levha dizilen = is_.levhalar.at(0).kopya();
    ac(std::move(is_));
    n->tv.aktif = 0;
    // Laid by a re-nest, then disc 24 pushed up 3 mm onto disc 25.
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(n->is_->levhalar.at(0).elle_degisenler(), std::set<int>{});
    constexpr std::size_t DISK = 24, KOMSU = 25;
    n->ince_ayar_var.ata(true);
    n->hassas_var.ata("3");
    n->tv.secili = {static_cast<int>(DISK)};
    y->cagir("focus", "-force", n->tuval);
    y->cagir("event", "generate", n->tuval, "<KeyPress>", "-keysym", "Up");
    y->pompala();
    const std::set<int> itilen{static_cast<int>(DISK)};
    ASSERT_EQ(n->is_->levhalar.at(0).elle_degisenler(), itilen);

    const int disk_turu = dizilen.parcalar[DISK].tur - 2;
    n->_parcalari_sil({0});
    ASSERT_EQ(n->is_->parcalar.size(), turler + 1);
    EXPECT_EQ(n->is_->levhalar.at(0).parcalar[DISK].tur, disk_turu + 1);
    EXPECT_EQ(n->is_->levhalar[0].elle_degisenler(), itilen);
    const YuvaDiyalogu eski = yuva_diyalogu();
    yuva_diyalogu() = [](NestPenceresi&, const std::string& ad, Json&, const Json&) -> std::optional<Json> {
        if (ad != "oto_bolme") return std::nullopt;
        return Json{{"tip", "Halka"}, {"dilim", 4}};
    };
    komut_calistir(*n, "_oto_bolme", {"0"});
    yuva_diyalogu() = eski;
    ASSERT_EQ(n->is_->parcalar.size(), turler + 4);
    EXPECT_EQ(n->is_->levhalar.at(0).parcalar[DISK].tur, disk_turu);
    EXPECT_EQ(n->is_->levhalar[0].elle_degisenler(), itilen);
    for (const bool geri : {true, true, false, false}) {
        SCOPED_TRACE(geri ? "geri" : "ileri");
        ASSERT_TRUE(geri ? n->_geri_al() : n->_ileri_al());
        EXPECT_EQ(n->is_->levhalar.at(0).elle_degisenler(), itilen);
    }
    ASSERT_EQ(n->is_->parcalar.size(), turler + 4);

    test::GeciciKlasor k;
    n->is_->kaydet((k / "is.nest").string());
    auto [acilan, e2] = Is::ac((k / "is.nest").string());
    ASSERT_TRUE(e2.empty());
    ASSERT_EQ(acilan.levhalar.size(), 1u);
    ASSERT_EQ(acilan.levhalar[0].elle_degisenler(), itilen);
    acilan.ayarlar["sure"] = 0.01;
    n.reset();
    ac(std::move(acilan));
    n->tv.aktif = 0;
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    const Levha& l = n->is_->levhalar.at(0);
    ASSERT_EQ(l.parcalar.size(), 179u);
    EXPECT_TRUE(n->motor->kesin_cakisanlar(l).empty());
    for (std::size_t i = 0; i < l.parcalar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(l.parcalar[i].x, dizilen.parcalar[i].x, 1e-6);
        EXPECT_NEAR(l.parcalar[i].y, dizilen.parcalar[i].y, 1e-6);
    }
    EXPECT_NEAR(l.parcalar[KOMSU].y, dizilen.parcalar[KOMSU].y, 1e-9);
    EXPECT_EQ(gunluk().find("sığmadı"), std::string::npos) << gunluk();
}

TEST_F(CalistirTest, BasarisizIsGeriAdimBirakmazHataGunlugeVeKutuyaGider) {
    Is is_ = bos_is(2, 1.0, kisa());
    is_.levhalar.push_back(ornek::sirala(is_, 0, {0, 1}, 4, 10.0));
    is_.ayarlar["sure"] = "çok";  // not a number: the re-nesting fails
    ac(std::move(is_));
    n->tv.aktif = 0;
    const std::size_t geri = n->is_->_geri.size();
    const bool degisti = n->is_->degisti;
    komut_calistir(*n, "_levhayi_yeniden_diz");
    auto g = ilerleme_penceresi(*n);
    ASSERT_TRUE(g);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    EXPECT_FALSE(y->var_mi(g->pencere));
    EXPECT_TRUE(y->cagir("grab", "current").metin().empty());
    EXPECT_EQ(n->is_->_geri.size(), geri);
    EXPECT_EQ(n->is_->degisti, degisti);
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("Hata: ", 0), 0u);
    const std::string sistem = y->cagir(n->log_sistem, "get", "1.0", "end").metin();
    EXPECT_NE(sistem.find("HATA: "), std::string::npos);
}

TEST_F(CalistirTest, YuvaGorevindeSilinenPlakaSatiriSonuclariKendiPlakalarindaBirakir) {
    Is is_ = bos_is(0, 1.0, kisa());
    is_.stoklar.emplace_back("Orta", 2500.0, 1250.0);
    is_.stoklar.emplace_back("Son", 2000.0, 1000.0);
    for (int s = 0; s < 3; ++s) {
        const Stok& st = is_.stoklar[static_cast<std::size_t>(s)];
        is_.levhalar.emplace_back(s, st.genislik, st.yukseklik);
    }
    ac(std::move(is_));
    ASSERT_TRUE(nest::komut_var("_gorev_ayarla"));
    std::string pen;
    // The window is modal: it is driven from the event loop while it waits.
    tk::Zamanlayici is = y->sonra(300, [&] {
        for (const std::string& c : y->cagir("winfo", "children", n->pen()).metinler())
            if (c.find(".yuva_gorevi") != std::string::npos) pen = c;
        if (pen.empty()) return;
        const std::string tv = pen + ".nb.plaka.govde.tablo.tv";
        y->cagir(tv, "selection", "set", "1");
        y->cagir(pen + ".nb.plaka.arac.sil", "invoke");
        y->cagir(pen + ".alt.tamam", "invoke");
    });
    const std::size_t geri = n->is_->_geri.size();
    komut_calistir(*n, "_gorev_ayarla");
    ASSERT_FALSE(pen.empty());
    EXPECT_FALSE(y->var_mi(pen));
    const Is& j = *n->is_;
    ASSERT_EQ(j.stoklar.size(), 2u);
    EXPECT_EQ(j.stoklar[1].ad, "Son");
    EXPECT_EQ(j.levhalar[0].stok_no, 0);
    EXPECT_EQ(j.levhalar[1].stok_no, 0);  // its plate was deleted: the first plate
    EXPECT_EQ(j.levhalar[2].stok_no, 1);  // still on "Son"
    EXPECT_DOUBLE_EQ(j.levhalar[2].genislik, 2000.0);
    EXPECT_EQ(j._geri.size(), geri + 1);
}

}  // namespace

// A part past the largest size the engine places: the automatic run, the
// panel fill and the region nest set it aside and say so once (the fill
// once laid millions of stand-ins), and a standard shape of that size does
// not come in at all but gets the drawing check's finding.
TEST_F(CalistirTest, CokBuyukParcaHerYoldaKenaraKonur) {
    Is is_ = bos_is(0, 1.0, kisa());
    is_.parca_ekle({geometriden_parca("Çubuk", "", ornek::dikdortgen(0, 0, 3000000, 10), {})});
    const int cubuk = static_cast<int>(is_.parcalar.size()) - 1;
    is_.parcalar[static_cast<std::size_t>(cubuk)]->adet = 3;
    ac(std::move(is_));
    const std::string not_ = "⚠ Yerleştirilebilecek ölçüden (2500000 mm) büyük olduğu için dizilmedi: Çubuk";
    komut_calistir(*n, "_paneli_doldur", {std::to_string(cubuk)});
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    EXPECT_TRUE(n->is_->levhalar[0].parcalar.empty());
    EXPECT_NE(gunluk().find(not_), std::string::npos) << gunluk();
    n->liste_secili = {cubuk};
    mesajlar.clear();
    komut_calistir(*n, "_bolgeye_diz", {"0", "0", "3000", "1500"});
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    EXPECT_TRUE(n->is_->levhalar[0].parcalar.empty());
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Bölge yuvası: Bölgeye sığan parça yok."}));
    mesajlar.clear();
    const std::size_t tur = n->is_->parcalar.size();
    parcalari_ekle(*n, {geometriden_parca("Uzun", "", ornek::dikdortgen(0, 0, 3000000, 20), {}),
                        geometriden_parca("Kısa", "", ornek::dikdortgen(0, 0, 30, 20), {})},
                   "standart parça eklendi");
    ASSERT_EQ(n->is_->parcalar.size(), tur + 1);
    EXPECT_EQ(n->is_->parcalar.back()->ad, "Kısa");
    EXPECT_EQ(mesajlar, (std::vector<std::string>{"Parça çok büyük: Uzun: Kontur 3000000.00 × 20.00 mm: dizilebilecek "
                                                  "en büyük ölçü 2500000 mm"}));
    // The automatic run names it by its size once: not again as a part
    // that did not fit, in the log or in a box.
    mesajlar.clear();
    const std::size_t once = gunluk().size() - 1;
    komut_calistir(*n, "_dizilim", {"tum", "oto"});
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    const std::string log = gunluk().substr(once);
    EXPECT_NE(log.find(not_), std::string::npos) << log;
    EXPECT_EQ(log.find("Çubuk ×"), std::string::npos) << log;
    EXPECT_EQ(mesajlar, std::vector<std::string>{}) << log;
}


namespace {

// The fifth 140 × 90 plate laid on the first of a 2 × 2 grid, on a result
// that stands for two identical sheets: the re-nested sheet takes four, the
// fifth goes back to the list from each of the two sheets, and the log line
// says so in English with the figure where English puts it.
TEST_F(CalistirTest, YenidenDizimSatiriGeriDonenKopyalariListeGibiSayar) {
    Is is_ = kayitli_is("yeniden_diz_2x2_besinci.nest", 0.5);
    ASSERT_EQ(is_.levhalar.size(), 1u);
    is_.levhalar[0].adet = 2;
    is_.parcalar[0]->adet = 10;
    ac(std::move(is_));
    n->tv.aktif = 0;
    const int once = n->is_->yerlesen_sayisi()[0];
    ASSERT_EQ(once, 10);
    Ingilizce en;
    komut_calistir(*n, "_levhayi_yeniden_diz");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    const int donen = once - n->is_->yerlesen_sayisi()[0];
    EXPECT_EQ(donen, 2);
    const auto s = satirlar(gunluk(), "Sheet re-nested: ");
    ASSERT_EQ(s.size(), 1u) << gunluk();
    EXPECT_EQ(s[0], "Sheet re-nested: " + bir_ondalik(n->is_->levha_kullanimi(n->is_->levhalar[0])) + "% — " +
                        std::to_string(donen) + " parts did not fit, returned to list");
    EXPECT_TRUE(mesajlar.empty());
}

// "Fill gaps" on two identical full sheets: nothing better is found and the
// two merge into one result standing for two; both sentences read English.
TEST_F(CalistirTest, BoslukDoldurmaBirlesmeCumlesiIngilizce) {
    Is is_ = bos_is(0, 1.0, kisa());
    const int flans = tur_no(is_, "Flanş");
    ASSERT_GE(flans, 0);
    is_.levhalar.push_back(ornek::sirala(is_, 0, {flans}, 60, 10.0));
    is_.levhalar.push_back(is_.levhalar[0].kopya());
    is_.parcalar[static_cast<std::size_t>(flans)]->adet = 2 * static_cast<int>(is_.levhalar[0].parcalar.size());
    ac(std::move(is_));
    Ingilizce en;
    komut_calistir(*n, "_bosluklari_doldur");
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 60000ms));
    ASSERT_EQ(n->is_->levhalar.size(), 1u);
    EXPECT_EQ(n->is_->levhalar[0].adet, 2);
    const auto s = satirlar(gunluk(), "Fill gaps");
    ASSERT_EQ(s.size(), 1u) << gunluk();
    EXPECT_NE(s[0].find(" 1 result with the same layout merged (plate count raised)."), std::string::npos) << s[0];
    EXPECT_EQ(dil::ekrandaki_turkce(s[0], std::vector<std::string>{"Flanş"}), std::vector<std::string>{}) << s[0];
}

// A coil run: the coil plate it makes joins the job's plate list, so the job
// saved reopens without a note, the log's reasons read English, and a second
// run finds the same plate again.
TEST_F(CalistirTest, RuloPlakasiIsinPlakaListesindeKalir) {
    Is is_ = kayitli_is("coil_1250_120_copies.nest", 1.0);
    is_.ayarlar["yuva"]["bosluk_doldur"] = false;
    is_.ayarlar["yuva"]["son_levha_bosalt"] = false;
    const std::size_t plakalar = is_.stoklar.size();
    ac(std::move(is_));
    Ingilizce en;
    test::GeciciKlasor k;
    for (int tur = 0; tur < 2; ++tur) {
        komut_calistir(*n, "_dizilim", {"tum", "oto"});
        ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 120000ms));
        ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
        ASSERT_EQ(n->is_->stoklar.size(), plakalar + 1) << "run " << tur;
        const Stok& rulo = n->is_->stoklar.back();
        EXPECT_EQ(rulo.ad, "Rulo 1250");
        EXPECT_EQ(gosterilen_stok_adi(rulo.ad), "Coil 1250");
        EXPECT_FALSE(rulo.aktif);
        ASSERT_FALSE(n->is_->levhalar.empty());
        for (const Levha& l : n->is_->levhalar) EXPECT_EQ(l.stok_no, static_cast<int>(plakalar));
        const std::string yol = (k / ("rulo" + std::to_string(tur) + ".nest")).string();
        n->is_->kaydet(yol);
        auto [acilan, notlar] = Is::ac(yol);
        EXPECT_TRUE(notlar.empty()) << notlar[0];
        EXPECT_EQ(acilan.stoklar.size(), plakalar + 1);
    }
    const auto s = satirlar(gunluk(), "Pattern not used: ");
    ASSERT_EQ(s.size(), 2u) << gunluk();
    EXPECT_EQ(s[0], "Pattern not used: coil mode.");
}

// Coil runs at roll margins 30 (in English), 5 and 2 (in the language of
// the run): one coil plate, named as the program names it, holding the
// margin of the last run, so the copy test names no copy laid at it; the
// nest task window's OK then keeps each coil sheet's cut length and line.
TEST_F(CalistirTest, RuloPlakasiTekVeSonKosununMarjiniAlirGorevOnayiKesimBoyunuKorur) {
    Is is_ = kayitli_is("coil_1250_120_copies.nest", 1.0);
    is_.ayarlar["yuva"]["bosluk_doldur"] = false;
    is_.ayarlar["yuva"]["son_levha_bosalt"] = false;
    const std::size_t plakalar = is_.stoklar.size();
    ac(std::move(is_));
    auto calistir = [&](double marj) {
        n->is_->ayarlar["yuva"]["rulo_marj"] = marj;
        komut_calistir(*n, "_dizilim", {"tum", "oto"});
        ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, 120000ms));
        ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
    };
    {
        Ingilizce en;
        calistir(30.0);
    }
    calistir(5.0);
    calistir(2.0);
    EXPECT_EQ(n->is_->stoklar.size(), plakalar + 1);
    ASSERT_FALSE(n->is_->levhalar.empty());
    const int no = n->is_->levhalar[0].stok_no;
    ASSERT_GE(no, static_cast<int>(plakalar));
    const Stok& rulo = n->is_->stoklar[static_cast<std::size_t>(no)];
    EXPECT_EQ(rulo.ad, "Rulo 1250");
    EXPECT_EQ(rulo.marj, 2.0);
    n->motor->gerekirse_yenile();
    for (const Levha& l : n->is_->levhalar) {
        ASSERT_TRUE(l.rulo);
        EXPECT_EQ(l.stok_no, no);
        EXPECT_EQ(n->motor->cakisanlar(l), std::set<int>{});
    }

    const std::vector<Levha> once = n->is_->levhalar;
    ASSERT_FALSE(once.empty());
    ASSERT_TRUE(gorevi_onayla());
    ASSERT_EQ(n->is_->levhalar.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        const Levha& l = n->is_->levhalar[i];
        EXPECT_EQ(l.stok_no, no);
        EXPECT_EQ(l.genislik, once[i].genislik) << i;
        EXPECT_LT(l.genislik, 3000.0);
        EXPECT_EQ(l.yukseklik, 1250.0);
        EXPECT_EQ(l.artik_cizgiler, once[i].artik_cizgiler);
    }
}

// A job an earlier build saved after a coil run: its sheets name a coil
// plate the file does not hold. The open builds the coil plate again and
// says so once; the nest task window's OK keeps every sheet on it.
TEST_F(CalistirTest, EskiRuloIsininPlakasiAcilistaKurulurGorevOnayiLevhalariTasimaz) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/coil_sheets_name_a_missing_plate.nest"));
    ASSERT_TRUE(eksik.empty());
    // Beside the note of the two sheets of the same layout, the file holds.
    const std::vector<std::string> notlar = proje_uyarilari(is_);
    ASSERT_EQ(notlar.size(), 2u) << notlar[0];
    EXPECT_EQ(notlar[0], t_doldur("{0} rulo levhası dosyada olmayan bir plakayı gösteriyordu; rulo plakası \"{1}\" ({2} × "
                                  "{3} mm, kenar payı {4} mm) yeniden kuruldu.",
                                  {"3", oldugu_gibi(gosterilen_stok_adi("Rulo 1250")), "3000", "1250", "10"}));
    ASSERT_EQ(is_.stoklar.size(), 4u);
    const Stok& rulo = is_.stoklar[3];
    EXPECT_EQ(rulo.ad, "Rulo 1250");
    EXPECT_EQ(rulo.genislik, 3000.0);
    EXPECT_EQ(rulo.yukseklik, 1250.0);
    EXPECT_EQ(rulo.marj, 10.0);
    EXPECT_FALSE(rulo.aktif);
    const std::vector<Levha> once = is_.levhalar;
    for (const Levha& l : once) EXPECT_EQ(l.stok_no, 3);
    ac(std::move(is_));
    const std::size_t satir = gunluk().size();
    ASSERT_TRUE(gorevi_onayla());
    ASSERT_EQ(n->is_->levhalar.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(n->is_->levhalar[i].stok_no, 3);
        EXPECT_EQ(n->is_->levhalar[i].genislik, once[i].genislik);
    }
    const std::string log = gunluk().substr(satir);
    EXPECT_EQ(log.find("silindi"), std::string::npos) << log;
    EXPECT_EQ(log.find("listede yok"), std::string::npos) << log;
}

// A size typed past the bound the save holds plates to is refused by the
// dialog (its rule is tested with the form); one inside it that the engine
// cannot nest on fails the run: the box reads English, the plate list stays
// as it was, and the job still saves.
TEST_F(CalistirTest, BasarisizPlakaDegisimiPlakaListesineEklemez) {
    ac(kayitli_is("yeniden_diz_2x2_marj10.nest", 0.5));
    const std::size_t plakalar = n->is_->stoklar.size();
    const PlakaSorusu eski_soru = plaka_sorusu();
    plaka_sorusu() = [](NestPenceresi&, const Levha&, int) -> std::optional<Json> {
        return Json{{"stok_no", nullptr}, {"x", 2500000}, {"y", 2500000}, {"marj", 10}, {"ad", "Dev"},
                    {"listeye_ekle", true}};
    };
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sag);
    Ingilizce en;
    sag->_plaka_degistir(0);
    plaka_sorusu() = eski_soru;
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_NE(mesajlar[0].find("The inner area of the sheet is too large for nesting: "), std::string::npos) << mesajlar[0];
    EXPECT_EQ(n->is_->stoklar.size(), plakalar);
    test::GeciciKlasor k;
    EXPECT_NO_THROW(n->is_->kaydet((k / "is.nest").string()));
}

}  // namespace

namespace {

// Where the roll run cuts a sheet of `l`'s copies off the roll at margin m
// and part gap g.
double rulo_kesimi(const Motor& m, const Levha& l, double marj, double aralik) {
    double x1 = 0;
    for (const Yerlesim& y : l.parcalar) x1 = std::max(x1, m._gercek_kutu(y)[2]);
    return std::ceil(x1 + std::max(marj, aralik / 2));
}

}  // namespace

// A coil sheet nested again, with half of its copies taken off or at a
// larger part gap, is laid on the roll and cut off where its copies end,
// with its cut-off line; the nest task window's OK then keeps that length.
TEST_F(CalistirTest, RuloLevhasiYenidenDizilinceRuloyaDizilirKopyalarinBittigiYerdeKesilir) {
    struct Durum {
        const char* is;
        double aralik;
    };
    for (const Durum& d : {Durum{"coil_sheet_half_removed.nest", 5.0}, Durum{"coil_run_saved_en.nest", 8.0}}) {
        SCOPED_TRACE(d.is);
        Is is_ = kayitli_is(d.is, 1.0);
        is_.ayarlar["parca_araligi"] = d.aralik;
        const Levha once = is_.levhalar.at(0);
        ac(std::move(is_));
        n->tv.aktif = 0;
        komut_calistir(*n, "_levhayi_yeniden_diz");
        ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
        ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
        EXPECT_EQ(gunluk().find("sığmadı"), std::string::npos) << gunluk();
        ASSERT_EQ(n->is_->levhalar.size(), 1u);
        const Levha& l = n->is_->levhalar[0];
        EXPECT_EQ(l.parcalar.size(), once.parcalar.size());
        EXPECT_TRUE(l.rulo);
        EXPECT_EQ(l.stok_no, once.stok_no);
        EXPECT_EQ(l.yukseklik, 1250.0);
        const double kes = rulo_kesimi(*n->motor, l, 10.0, d.aralik);
        EXPECT_EQ(l.genislik, kes);
        EXPECT_EQ(l.artik_cizgiler, (std::vector<Kesim_cizgisi>{{kes, 0.0, kes, 1250.0}}));
        n->motor->gerekirse_yenile();
        EXPECT_EQ(n->motor->cakisanlar(l), std::set<int>{});

        ASSERT_TRUE(gorevi_onayla());
        EXPECT_EQ(n->is_->levhalar.at(0).genislik, kes);
        EXPECT_TRUE(n->is_->levhalar.at(0).rulo);
        n.reset();
        mesajlar.clear();
    }
}

// "Change plate" of a coil sheet: onto its own coil plate it is laid on
// the roll again and cut off after its copies; onto a plain plate it is a
// plain sheet of that plate.
TEST_F(CalistirTest, RuloLevhasiPlakaDegisincePlakasinaGoreKesilirYaDaDuzLevhaOlur) {
    Is is_ = kayitli_is("coil_run_saved_en.nest", 1.0);
    const int rulo = is_.levhalar.at(0).stok_no;
    const std::size_t kopya = is_.levhalar.at(0).parcalar.size();
    // A wider roll a run at 1500 made
    const int genis = static_cast<int>(is_.stoklar.size());
    is_.stoklar.push_back(rulo_plakasi(1500.0, 3000.0, 10.0));
    ac(std::move(is_));
    const PlakaSorusu eski_soru = plaka_sorusu();
    int hedef = rulo;
    plaka_sorusu() = [&hedef](NestPenceresi&, const Levha&, int) -> std::optional<Json> {
        return Json{{"stok_no", hedef}};
    };
    SagPanel* sag = sag_paneli(*n);
    ASSERT_TRUE(sag);
    sag->_plaka_degistir(0);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
    {
        ASSERT_EQ(n->is_->levhalar.size(), 1u);
        const Levha& l = n->is_->levhalar[0];
        EXPECT_EQ(l.parcalar.size(), kopya);
        EXPECT_TRUE(l.rulo);
        EXPECT_EQ(l.stok_no, rulo);
        const double kes = rulo_kesimi(*n->motor, l, 10.0, 5.0);
        EXPECT_EQ(l.genislik, kes);
        EXPECT_LT(kes, 3000.0);
        EXPECT_EQ(l.artik_cizgiler, (std::vector<Kesim_cizgisi>{{kes, 0.0, kes, 1250.0}}));
    }
    // Onto the wider roll: laid across its 1500 and cut off after the copies
    hedef = genis;
    sag->_plaka_degistir(0);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
    {
        ASSERT_EQ(n->is_->levhalar.size(), 1u);
        const Levha& l = n->is_->levhalar[0];
        EXPECT_EQ(l.parcalar.size(), kopya);
        EXPECT_TRUE(l.rulo);
        EXPECT_EQ(l.stok_no, genis);
        EXPECT_EQ(l.yukseklik, 1500.0);
        const double kes = rulo_kesimi(*n->motor, l, 10.0, 5.0);
        EXPECT_EQ(l.genislik, kes);
        EXPECT_LT(kes, 3000.0);
        EXPECT_EQ(l.artik_cizgiler, (std::vector<Kesim_cizgisi>{{kes, 0.0, kes, 1500.0}}));
    }
    // "Plate 1", 1500 × 3000
    hedef = 2;
    sag->_plaka_degistir(0);
    plaka_sorusu() = eski_soru;
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(*n); }, velmorak::test::BEKLEME));
    ASSERT_TRUE(mesajlar.empty()) << mesajlar[0];
    const Levha& l = n->is_->levhalar.at(0);
    EXPECT_EQ(l.stok_no, 2);
    EXPECT_FALSE(l.rulo);
    EXPECT_EQ(l.genislik, 1500.0);
    EXPECT_EQ(l.yukseklik, 3000.0);
    EXPECT_TRUE(l.artik_cizgiler.empty());
}
