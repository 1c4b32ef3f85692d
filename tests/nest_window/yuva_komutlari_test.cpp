// The nest commands group on a real nesting window under Xvfb: technique
// values by scope reaching only the right sheets' cutting plans, undo after
// deleting a part type, one recovery record per window and none during a
// nesting run, the single CSV report with awkward part names, automatic
// splitting, backups in one minute, and the part-information table refusing a stale job and a bad form.
#include "ortak/kutu_kaydi.h"
#include "ortak/bekleme.h"
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <spdlog/sinks/ostream_sink.h>

#include "core/arka_is.h"
#include "core/files.h"
#include "core/numbers.h"
#include "app/fiyat_ayarlari.h"
#include "cam/kesim_plani.h"
#include "engine/nest_motor.h"
#include "nest_window/calistirici.h"
#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/ornek_is.h"
#include "nest_window/yuva_bilgi.h"
#include "nest_window/yuva_durum.h"
#include "nest_window/yuva_komutlari.h"
#include "ortak/proje_siniri.h"
#include "system/gunluk.h"
#include "system/kurtarma.h"
#include "system/uygulama_yollari.h"
#include "tk/tk_test_ortak.h"
#include "ui/dil.h"
#include "ui/dil_ic.h"

using namespace velmorak;
using namespace velmorak::nest;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

struct TestKabugu : Kabuk {
    Json a = Json::object();
    int telefon = 0;
    app::FiyatDegiskenleri* fiyat = nullptr;  // the price tool's variables, when the test makes them
    app::FiyatDegiskenleri* fiyat_degiskenleri() override { return fiyat; }
    Json* ayarlar() override { return &a; }
    void ayarlari_yaz() override {}
    void son_dosya_ekle(const std::string&) override {}
    void telefona_gonder(NestPenceresi&) override { ++telefon; }
};

std::string oku(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Lines of a CSV text with ";" and quoted fields.
std::vector<std::vector<std::string>> csv_oku(const std::string& metin) {
    std::vector<std::vector<std::string>> satirlar(1);
    std::string alan;
    bool tirnak = false;
    for (std::size_t i = 0; i < metin.size(); ++i) {
        const char c = metin[i];
        if (tirnak) {
            if (c == '"' && i + 1 < metin.size() && metin[i + 1] == '"') {
                alan += '"';
                ++i;
            } else if (c == '"') {
                tirnak = false;
            } else {
                alan += c;
            }
        } else if (c == '"') {
            tirnak = true;
        } else if (c == ';') {
            satirlar.back().push_back(alan);
            alan.clear();
        } else if (c == '\r' && i + 1 < metin.size() && metin[i + 1] == '\n') {
            satirlar.back().push_back(alan);
            alan.clear();
            satirlar.emplace_back();
            ++i;
        } else {
            alan += c;
        }
    }
    if (!alan.empty()) satirlar.back().push_back(alan);
    if (satirlar.back().empty()) satirlar.pop_back();
    return satirlar;
}

int girisli_adim(const Is& is_, const Levha& l) {
    int n = 0;
    // Steps that start with a lead-in of some length.
    for (const KonturAdimi& a : kesim_plani(is_, l).adimlar) {
        double u = 0.0;
        for (std::size_t i = 1; i < a.giris.size(); ++i) u += std::hypot(a.giris[i].x - a.giris[i - 1].x, a.giris[i].y - a.giris[i - 1].y);
        n += u > 1e-9;
    }
    return n;
}

class YuvaTest : public tk::test::TkTest {
protected:
    void SetUp() override {
        TkTest::SetUp();
        if (IsSkipped()) return;
        klasor = fs::temp_directory_path() / ("yuva_test_" + std::to_string(::getpid()));
        fs::create_directories(klasor);
        program_klasoru_ayarla(klasor / "veri");
        eski_diyalog = yuva_diyalogu();
        eski_telefon = telefon_yukleyici_acik();
        eski_klasor = klasor_sorusu();
        yuva_diyalogu() = [this](NestPenceresi&, const std::string& ad, Json& a, const Json& ek) -> std::optional<Json> {
            sorulan.push_back(ad);
            if (auto it = cevap.find(ad); it != cevap.end()) {
                if (!it->second) return std::nullopt;
                return it->second(a, ek);
            }
            return std::nullopt;
        };
    }
    void TearDown() override {
        pencereler.clear();
        if (!IsSkipped()) {
            yuva_diyalogu() = eski_diyalog;
            telefon_yukleyici_acik() = eski_telefon;
            klasor_sorusu() = eski_klasor;
        }
        std::error_code hk;
        fs::remove_all(klasor, hk);
        TkTest::TearDown();
    }
    NestPenceresi& pencere(Is is_) {
        auto k = std::make_unique<TestKabugu>();
        kabuklar.push_back(k.get());
        Kutular kutular = tk_kutulari(*y);
        kutular.mesaj = [this](const std::string&, const std::string&, const std::string& baslik, const std::string& m) { velmorak::test::kutuya_gelen({baslik, m});
            mesajlar.push_back(baslik + ": " + m);
        };
        kutular.evet_hayir_iptal = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return std::optional<bool>(evet);
        };
        kutular.evet_hayir = [this](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return evet;
        };
        kutular.dosya = [this](const std::string&, const Kutular::DosyaSorusu&) { return dosya_cevabi; };
        pencereler.push_back(std::make_unique<NestPenceresi>(*y, ".", std::move(k), std::move(is_), kutular));
        NestPenceresi& n = *pencereler.back();
        y->cagir("wm", "attributes", n.pen(), "-zoomed", 0);
        y->cagir("wm", "geometry", n.pen(), "1000x700+0+0");
        EXPECT_TRUE(y->bekle([&] { return n.tam_cizim_sayisi > 0 && !n.ilk_yenileme_bekliyor(); }, velmorak::test::BEKLEME));
        return n;
    }

    fs::path klasor;
    std::map<std::string, std::function<std::optional<Json>(Json&, const Json&)>> cevap;
    std::vector<std::string> sorulan, mesajlar;
    bool evet = true;
    std::string dosya_cevabi;
    std::vector<TestKabugu*> kabuklar;
    std::vector<std::unique_ptr<NestPenceresi>> pencereler;
    YuvaDiyalogu eski_diyalog;
    std::function<bool()> eski_telefon;
    std::function<std::string(NestPenceresi&, const std::string&)> eski_klasor;
};

}  // namespace

TEST_F(YuvaTest, TeknikKapsamiYalnizDogruLevhalarinPlaninaUlasir) {
    Is is_ = ornek::iki_levhali();
    is_.ayarlar["giris_aktif"] = true;
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 1;
    const int ilk0 = girisli_adim(*n.is_, n.is_->levhalar[0]), ilk1 = girisli_adim(*n.is_, n.is_->levhalar[1]);
    ASSERT_GT(ilk0, 0);
    ASSERT_GT(ilk1, 0);

    // "Geçerliye uygula" on the second sheet: only its plan loses the lead-ins.
    cevap["giris_parametreleri"] = [](Json&, const Json&) { return Json{{"giris_aktif", false}, {"_dugme", "tamam"}}; };
    komut_calistir(n, "_giris_penceresi");
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[0]), ilk0);
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[1]), 0);
    EXPECT_TRUE(truthy(n.is_->ayarlar["giris_aktif"]));
    EXPECT_TRUE(n.yol_goster);

    // The window opens on the sheet's overrides; "Tümüne uygula" writes the
    // job and drops the override, so both plans cut with lead-ins again.
    Json gorulen;
    cevap["giris_parametreleri"] = [&](Json& a, const Json&) {
        gorulen = a;
        return Json{{"giris_aktif", true}, {"_dugme", "tumu"}};
    };
    komut_calistir(n, "_giris_penceresi");
    EXPECT_FALSE(truthy(gorulen["giris_aktif"]));
    EXPECT_FALSE(n.is_->levhalar[1].teknik.contains("giris_aktif"));
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[1]), ilk1);

    // Clearing for the current sheet only; one undo gives the lead-ins back.
    komut_calistir(n, "_teknik_temizle", {"giris", "gecerli"});
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[0]), ilk0);
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[1]), 0);
    ASSERT_TRUE(n._geri_al());
    EXPECT_EQ(girisli_adim(*n.is_, n.is_->levhalar[1]), ilk1);

    // Kerf for the current result: the override and an empty per-copy map
    // on that sheet alone; the selection scope with nothing chosen asks first
    // and leaves no undo step.
    n.is_->levhalar[0].telafi[0] = true;
    n.is_->levhalar[1].telafi[0] = false;
    komut_calistir(n, "_telafi_kapsam", {"1", "gecerli"});
    EXPECT_TRUE(truthy(n.is_->levhalar[1].teknik["kerf_aktif"]));
    EXPECT_TRUE(n.is_->levhalar[1].telafi.empty());
    EXPECT_EQ(n.is_->levhalar[0].telafi.size(), 1u);
    const std::size_t geri = n.is_->_geri.size();
    n.tv.secili.clear();
    n.liste_secili.clear();
    n.liste_isaretli.clear();
    komut_calistir(n, "_telafi_kapsam", {"1", "secili"});
    EXPECT_EQ(n.is_->_geri.size(), geri);
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_EQ(mesajlar.back(), "Telafi: Önce plakada parça seçin.");

    // Zero reference for the current sheet only, then for all.
    cevap["sifir_referansi"] = [](Json&, const Json&) { return Json{{"kose", "Sağ üst"}, {"tumune", false}}; };
    komut_calistir(n, "_sifir_referansi");
    EXPECT_EQ(n.is_->levhalar[1].teknik.value("sira_kose", ""), "Sağ üst");
    EXPECT_FALSE(n.is_->levhalar[0].teknik.contains("sira_kose"));
    EXPECT_EQ(n._kose_var.al(), "Sağ üst");
    cevap["sifir_referansi"] = [](Json&, const Json&) { return Json{{"kose", "Sol üst"}, {"tumune", true}}; };
    komut_calistir(n, "_sifir_referansi");
    EXPECT_EQ(n.is_->ayarlar.value("sira_kose", ""), "Sol üst");
    EXPECT_FALSE(n.is_->levhalar[1].teknik.contains("sira_kose"));
}

TEST_F(YuvaTest, CizgiyleMikroBaglantiVeKesmeyenCizgiGeriAdimBirakmaz) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    n.tv.aktif = 0;
    const Levha& l = n.is_->levhalar[0];
    const std::size_t geri = n.is_->_geri.size();
    komut_calistir(n, "_mikro_cizgi_uygula", {"-50", "-50", "-40", "-40", "0.7"});
    EXPECT_EQ(n.is_->_geri.size(), geri);
    // A line across the first copy's box from outside to outside.
    std::array<double, 4> k = n.motor->_gercek_kutu(l.parcalar[0]);
    const double ym = (k[1] + k[3]) / 2;
    const std::vector<MikroNoktasi> m = mikro_kesisimleri(*n.is_, l, {k[0] - 5, ym}, {k[2] + 5, ym});
    ASSERT_GE(m.size(), 2u);
    _mikro_cizgi_uygula(n, {k[0] - 5, ym}, {k[2] + 5, ym}, 0.7);
    EXPECT_EQ(n.is_->_geri.size(), geri + 1);
    EXPECT_DOUBLE_EQ(n.is_->ayarlar["mikro_genislik"].get<double>(), 0.7);
    const Parca& p = *n.is_->parcalar[static_cast<std::size_t>(l.parcalar[0].tur)];
    ASSERT_TRUE(p.elle_mikro.has_value());
    EXPECT_GE(p.elle_mikro->size(), 2u);
}

TEST_F(YuvaTest, ParcaTuruSilinipIkiKezGeriAlinincaKopyalarDogruTurdeKalir) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    auto adlar = [&] {
        std::vector<std::string> s;
        for (const Levha& l : n.is_->levhalar)
            for (const Yerlesim& yer : l.parcalar) s.push_back(n.is_->parcalar[static_cast<std::size_t>(yer.tur)]->ad);
        return s;
    };
    const std::vector<std::string> once = adlar();
    const std::size_t tur_sayisi = n.is_->parcalar.size();
    // Delete a type that has copies, then add another so the count is back
    // to what it was: a snapshot matched by count alone would now put the
    // deleted type's copies on the new one.
    n._parcalari_sil({1});
    n._kaydet_geri();
    n.is_->parca_ekle({geometriden_parca("Yeni", "", ornek::dikdortgen(0, 0, 50, 50), {})});
    ASSERT_EQ(n.is_->parcalar.size(), tur_sayisi);
    ASSERT_TRUE(n._geri_al());
    ASSERT_TRUE(n._geri_al());
    EXPECT_EQ(adlar(), once);
    EXPECT_EQ(n.is_->parcalar.size(), tur_sayisi);

    // The job model's own undo refuses a snapshot of another part list.
    Is& is_ = *n.is_;
    is_._geri.clear();
    is_.kaydet_geri();
    is_.parca_sil({0});
    is_.parca_ekle({geometriden_parca("Başka", "", ornek::dikdortgen(0, 0, 40, 40), {})});
    EXPECT_FALSE(is_.geri_al());
}

TEST_F(YuvaTest, AyniAndaAcilanIkiPencereninAyriKurtarmaKaydiVar) {
    telefon_yukleyici_acik() = [] { return false; };
    NestPenceresi& a = pencere(ornek::iki_levhali());
    NestPenceresi& b = pencere(ornek::iki_levhali());
    const std::string ka = kurtarma_kimligi(a), kb = kurtarma_kimligi(b);
    ASSERT_FALSE(ka.empty());
    ASSERT_NE(ka, kb);
    a.is_->degisti = true;
    b.is_->degisti = true;
    _kurtarma_yokla(a);
    _kurtarma_yokla(b);
    EXPECT_TRUE(fs::exists(kurtarma_yolu(ka)));
    EXPECT_TRUE(fs::exists(kurtarma_yolu(kb)));
    // The phone sending waits for a configured, switched-on uploader.
    y->bekle([] { return false; }, 200ms);
    EXPECT_EQ(kabuklar[0]->telefon, 0);
    EXPECT_EQ(kabuklar[1]->telefon, 0);
    // Closing one window leaves the other's record alone.
    pencereler.erase(pencereler.begin());
    y->pompala();
    EXPECT_FALSE(fs::exists(kurtarma_yolu(ka)));
    EXPECT_TRUE(fs::exists(kurtarma_yolu(kb)));
    // Saved: the next poll deletes the record.
    b.is_->degisti = false;
    _kurtarma_yokla(b);
    EXPECT_FALSE(fs::exists(kurtarma_yolu(kb)));
    // A configured uploader gets the job once the next record is written.
    telefon_yukleyici_acik() = [] { return true; };
    b.is_->degisti = true;
    yuva_durumu(b).kurtarma_son = 0.0;
    _kurtarma_yokla(b);
    EXPECT_TRUE(y->bekle([&] { return kabuklar[1]->telefon == 1; }, velmorak::test::BEKLEME));
}

TEST_F(YuvaTest, CalismaSurerkenKurtarmaKaydiYazilmazBitinceYazilir) {
    telefon_yukleyici_acik() = [] { return false; };
    NestPenceresi& n = pencere(ornek::iki_levhali());
    const std::string k = kurtarma_kimligi(n);
    // A run whose worker waits until the test lets it go.
    auto birak = std::make_shared<std::atomic<bool>>(false);
    auto bekleyen_is = [&] {
        birak->store(false);
        ArkaIs a;
        a.baslik = "Bekleyen iş";
        a.is = [birak](IsBaglami& b) {
            while (!birak->load() && !b.durduruldu()) std::this_thread::sleep_for(2ms);
        };
        return arka_plan_baslat(n, std::move(a));
    };
    ASSERT_TRUE(bekleyen_is());
    ASSERT_TRUE(is_calisiyor(n));
    // However old the last record is, none is written during the run.
    n.is_->degisti = true;
    yuva_durumu(n).kurtarma_son = 0.0;
    _kurtarma_yokla(n);
    EXPECT_FALSE(fs::exists(kurtarma_yolu(k)));
    EXPECT_FALSE(yuva_durumu(n).kurtarma_var);
    birak->store(true);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(n); }, velmorak::test::BEKLEME));
    // The first poll after the run writes it.
    _kurtarma_yokla(n);
    EXPECT_TRUE(fs::exists(kurtarma_yolu(k)));
    // A record of a job saved meanwhile is still deleted during a run.
    ASSERT_TRUE(bekleyen_is());
    n.is_->degisti = false;
    _kurtarma_yokla(n);
    EXPECT_FALSE(fs::exists(kurtarma_yolu(k)));
    birak->store(true);
    ASSERT_TRUE(y->bekle([&] { return !is_calisiyor(n); }, velmorak::test::BEKLEME));
}

TEST_F(YuvaTest, KaydedilenIsinKurtarmaKaydiKayittaSilinir) {
    telefon_yukleyici_acik() = [] { return false; };
    NestPenceresi& n = pencere(ornek::iki_levhali());
    const std::string k = kurtarma_kimligi(n);
    n.is_->degisti = true;
    _kurtarma_yokla(n);
    ASSERT_TRUE(fs::exists(kurtarma_yolu(k)));
    n.is_->dosya_yolu = (klasor / "kayitli.nest").string();
    ASSERT_TRUE(n._proje_kaydet());
    // A stop before the next poll must not offer the saved job as unsaved.
    EXPECT_FALSE(fs::exists(kurtarma_yolu(k)));
    EXPECT_FALSE(yuva_durumu(n).kurtarma_var);
}

// How often a text occurs in another.
std::size_t kac_kez(const std::string& metin, const std::string& aranan) {
    std::size_t n = 0;
    for (auto p = metin.find(aranan); p != std::string::npos; p = metin.find(aranan, p + 1)) ++n;
    return n;
}

// A record refused for what the job is (here: past the project file's
// bound) is said once and not tried again at every poll, as it would be
// refused again, until the job changes; written on the window's thread or
// beside it.
TEST_F(YuvaTest, ReddedilenKurtarmaKaydiBirKezDenenirIsDegisinceYeniden) {
    telefon_yukleyici_acik() = [] { return false; };
    for (const bool arkada : {false, true}) {
        SCOPED_TRACE(arkada ? "beside the window" : "on the window's thread");
        const std::size_t eski = _kurtarma_arkada_siniri_ata(arkada ? 1 : 0);
        NestPenceresi& n = pencere(ornek::iki_levhali());
        YuvaDurumu& d = yuva_durumu(n);
        const fs::path kayit = kurtarma_yolu(kurtarma_kimligi(n));
        // A poll, and the next one that takes a record made beside the window.
        auto yokla = [&] {
            _kurtarma_yokla(n);
            if (d.kurtarma_arka.bekliyor()) {
                EXPECT_TRUE(y->bekle([&] { return d.kurtarma_arka.hazir(); }, velmorak::test::BEKLEME));
                _kurtarma_yokla(n);
            }
        };
        std::ostringstream gunluk;
        auto yakala = std::make_shared<spdlog::sinks::ostream_sink_mt>(gunluk);
        log().sinks().push_back(yakala);
        n.is_->degisti = true;
        {
            test::KucukProjeSiniri sinir(200);
            yokla();
            EXPECT_FALSE(fs::exists(kayit));
            EXPECT_FALSE(d.kurtarma_var);
        }
        // The same job at later polls, however long since the last record:
        // not tried again (with the bound back it would now be written).
        d.kurtarma_son = 0.0;
        yokla();
        yokla();
        EXPECT_FALSE(fs::exists(kayit)) << "the refused job was tried again unchanged";
        // Changed, it is tried again.
        n.is_->kaydet_geri();
        yokla();
        EXPECT_TRUE(fs::exists(kayit));
        EXPECT_TRUE(d.kurtarma_var);
        log().flush();
        log().sinks().pop_back();
        EXPECT_EQ(kac_kez(gunluk.str(), "Kurtarma kaydı yazılamadı: "), 1u) << gunluk.str();
        _kurtarma_arkada_siniri_ata(eski);
        pencereler.clear();
        y->pompala();
        EXPECT_FALSE(fs::exists(kayit));
    }
}

// A record the disk refused (here a folder stands where it goes) may pass
// later whatever the job: it is tried again at the records' own pace, not
// at every poll.
TEST_F(YuvaTest, DiskinReddettigiKurtarmaKaydiKendiAraligindaYenidenDenenir) {
    telefon_yukleyici_acik() = [] { return false; };
    NestPenceresi& n = pencere(ornek::iki_levhali());
    YuvaDurumu& d = yuva_durumu(n);
    const fs::path kayit = kurtarma_yolu(kurtarma_kimligi(n));
    fs::create_directories(kayit);
    std::ostringstream gunluk;
    auto yakala = std::make_shared<spdlog::sinks::ostream_sink_mt>(gunluk);
    log().sinks().push_back(yakala);
    auto denenen = [&] {
        log().flush();
        return kac_kez(gunluk.str(), "Kurtarma kaydı yazılamadı: ");
    };
    n.is_->degisti = true;
    _kurtarma_yokla(n);
    EXPECT_EQ(denenen(), 1u);
    d.kurtarma_son = 0.0;
    _kurtarma_yokla(n);
    EXPECT_EQ(denenen(), 1u) << "tried again at the next poll";
    d.kurtarma_denendi -= KURTARMA_SN;
    _kurtarma_yokla(n);
    EXPECT_EQ(denenen(), 2u);
    log().sinks().pop_back();
    EXPECT_FALSE(d.kurtarma_var);
}

// A large job's record is made beside the window from a copy: the same
// bytes as the window's own write, the job's file path and changed flag
// untouched meanwhile, and none left behind by a save or a close that
// comes while it is being made.
TEST_F(YuvaTest, BuyukIsinKurtarmaKaydiPencereninYanindaYapilir) {
    telefon_yukleyici_acik() = [] { return false; };
    const std::size_t eski = _kurtarma_arkada_siniri_ata(1);
    NestPenceresi& n = pencere(ornek::iki_levhali());
    YuvaDurumu& d = yuva_durumu(n);
    const fs::path kayit = kurtarma_yolu(kurtarma_kimligi(n));
    const std::string asil = (klasor / "asil.nest").string();
    n.is_->dosya_yolu = asil;
    n.is_->degisti = true;
    auto bitsin = [&] { return y->bekle([&] { return !d.kurtarma_arka.bekliyor() || d.kurtarma_arka.hazir(); }, velmorak::test::BEKLEME); };

    _kurtarma_yokla(n);
    ASSERT_TRUE(d.kurtarma_arka.bekliyor());
    EXPECT_EQ(n.is_->dosya_yolu, asil);
    EXPECT_TRUE(n.is_->degisti);
    ASSERT_TRUE(bitsin());
    EXPECT_FALSE(d.kurtarma_var) << "taken at the next poll";
    _kurtarma_yokla(n);
    ASSERT_TRUE(d.kurtarma_var);
    ASSERT_TRUE(fs::exists(kayit));
    EXPECT_EQ(json_oku(oku(_bilgi_yolu(kayit))).value("asil", ""), asil);
    const std::string arkada = oku(kayit);
    // Written on the window's thread: the same bytes.
    _kurtarma_arkada_siniri_ata(0);
    d.kurtarma_son = 0.0;
    _kurtarma_yokla(n);
    EXPECT_FALSE(d.kurtarma_arka.bekliyor());
    EXPECT_EQ(oku(kayit), arkada);
    _kurtarma_arkada_siniri_ata(1);

    // Saved while the record is made: no record stays.
    d.kurtarma_son = 0.0;
    _kurtarma_yokla(n);
    ASSERT_TRUE(d.kurtarma_arka.bekliyor());
    ASSERT_TRUE(n._proje_kaydet());
    ASSERT_TRUE(bitsin());
    EXPECT_FALSE(fs::exists(kayit));
    _kurtarma_yokla(n);
    EXPECT_FALSE(fs::exists(kayit));
    EXPECT_FALSE(d.kurtarma_var);

    // Closed while it is made: none either.
    n.is_->degisti = true;
    n.is_->kaydet_geri();
    d.kurtarma_son = 0.0;
    _kurtarma_yokla(n);
    ASSERT_TRUE(d.kurtarma_arka.bekliyor());
    pencereler.clear();
    y->pompala();
    EXPECT_TRUE(y->bekle([] { return arka::calisan() == 0; }, velmorak::test::BEKLEME));
    EXPECT_FALSE(fs::exists(kayit));
    EXPECT_FALSE(fs::exists(_bilgi_yolu(kayit)));
    _kurtarma_arkada_siniri_ata(eski);
}

TEST_F(YuvaTest, TekRaporCsvAdlariDogruSutunlardaGeriOkunur) {
    Is is_ = ornek::iki_levhali();
    is_.parcalar[0]->ad = "flanş;A \"özel\"";
    is_.parcalar[1]->ad = "=SUM(1)";
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    dosya_cevabi = (klasor / "rapor.csv").string();
    komut_calistir(n, "_rapor", {"Tek rapor"});
    const std::string metin = oku(dosya_cevabi);
    ASSERT_TRUE(metin.starts_with("\xEF\xBB\xBF"));
    const auto satirlar = csv_oku(metin.substr(3));
    ASSERT_GE(satirlar.size(), 11u);
    EXPECT_EQ(satirlar[0], (std::vector<std::string>{"Yerleşim", "1"}));
    EXPECT_EQ(satirlar[1], (std::vector<std::string>{"Plaka", "3000 x 1500"}));
    EXPECT_EQ(satirlar[9], (std::vector<std::string>{"Parça", "Adet"}));
    std::map<std::string, int> sayim;
    for (const Yerlesim& yer : n.is_->levhalar[0].parcalar) ++sayim[n.is_->parcalar[static_cast<std::size_t>(yer.tur)]->ad];
    std::map<std::string, int> okunan;
    for (std::size_t i = 10; i < satirlar.size(); ++i) {
        ASSERT_EQ(satirlar[i].size(), 2u) << i;
        okunan[satirlar[i][0]] = std::stoi(satirlar[i][1]);
    }
    EXPECT_EQ(okunan.at("flanş;A \"özel\""), sayim.at("flanş;A \"özel\""));
    // A formula-looking name is written as text.
    EXPECT_EQ(okunan.at("'=SUM(1)"), sayim.at("=SUM(1)"));
    EXPECT_EQ(n.is_->ayarlar["rapor"]["son_tur"], "Tek rapor");

    // A write that fails says where and why, and nothing breaks.
    dosya_cevabi = (klasor / "yok" / "rapor.csv").string();
    komut_calistir(n, "_tek_rapor");
    ASSERT_FALSE(mesajlar.empty());
    EXPECT_NE(mesajlar.back().find(dosya_cevabi), std::string::npos);
}

// The single report weighs with the density of the price settings, as the
// quote does, and a density typed in the report parameters becomes that one.
// The single report's labels are the file's keys: an English session
// writes the same bytes as a Turkish one, a currency label holding ";" is
// quoted and a formula-like name gets its "'".
TEST(TekRapor, EtiketlerHerDildeTurkce) {
    Is is_ = ornek::iki_levhali();
    is_.parcalar[0]->ad = "=SUM(1)";
    RaporOzeti o;
    o.alan_m2 = 4.5;
    o.kg = 70.65;
    o.kesim_m = 12.34;
    o.delme = 24;
    o.fiyat = 2134.24;
    const std::string turkce = tek_rapor_metni(is_, is_.levhalar[0], 2, o, "TL;€");
    dil::kur("en");
    const std::string ingilizce = tek_rapor_metni(is_, is_.levhalar[0], 2, o, "TL;€");
    dil::detail::sifirla();
    EXPECT_EQ(ingilizce, turkce);
    const std::string bas =
        "\xEF\xBB\xBFYerleşim;2\r\nPlaka;3000 x 1500\r\nMalzeme alanı (m²);4.5000\r\nAğırlık (kg);70.65\r\n"
        "Kesim (m);12.340\r\nİşaretleme (m);0.000\r\nDelme;24\r\n\"Tahmini fiyat (TL;€)\";2134.24\r\n\r\nParça;Adet\r\n'=SUM(1);";
    EXPECT_EQ(ingilizce.substr(0, bas.size()), bas);
}

TEST_F(YuvaTest, RaporYogunluguFiyatAyarlarininki) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    Json fiyat_ayari = Json::object();
    auto d = app::fiyat_degiskenleri_olustur(*y, fiyat_ayari, [] {});
    kabuklar.back()->fiyat = d.get();
    app::MetinDegiskeni* yogunluk = nullptr;
    for (auto& [ad, v] : d->oranlar)
        if (ad == "yogunluk") yogunluk = v;
    ASSERT_TRUE(yogunluk);
    ASSERT_EQ(yogunluk->al(), "7800");
    n.is_->ayarlar["rapor"] = Json{{"yogunluk", 7850.0}};  // the report's own older value
    EXPECT_EQ(rapor_ayarlari(n)["yogunluk"], 7800.0);
    const Levha& l = n.is_->levhalar[0];
    const double kg = rapor_ozeti(*n.is_, l, rapor_ayarlari(n), {}).kg;
    EXPECT_GT(kg, 0.0);
    EXPECT_DOUBLE_EQ(kg, rapor_ozeti(*n.is_, l, Json{{"yogunluk", 7800.0}}, {}).kg);
    cevap["rapor_parametreleri"] = [](Json& a, const Json&) {
        EXPECT_EQ(a["rapor"]["yogunluk"], 7800.0);  // the dialog shows the one density
        a["rapor"]["yogunluk"] = 2700.0;
        return Json::object();
    };
    komut_calistir(n, "_rapor_parametreleri");
    EXPECT_EQ(yogunluk->al(), "2700");
    EXPECT_EQ(rapor_ayarlari(n)["yogunluk"], 2700.0);
    kabuklar.back()->fiyat = nullptr;
}

TEST(YuvaMantik, CsvAlaniVeDosyaAdi) {
    const std::vector<std::pair<std::string, std::string>> csv{
        {"düz", "düz"}, {"a;b", "\"a;b\""}, {"a\"b", "\"a\"\"b\""}, {"=1+1", "'=1+1"}, {"-5", "'-5"},
        {"@x", "'@x"}, {"+a;b", "\"'+a;b\""}, {"iki\nsatır", "\"iki\nsatır\""}};
    for (const auto& [g, c] : csv) EXPECT_EQ(csv_alani(g), c) << g;
    const std::vector<std::pair<std::string, std::string>> ad{
        {"", "_"}, {".", "_"}, {"..", "_"}, {"a/b", "a_b"}, {"a\\b:c*?", "a_b_c__"}, {"x<>|\"", "x____"},
        {std::string("a\0b", 3), "a_b"}, {"../../etc", ".._.._etc"}};
    for (const auto& [g, c] : ad) EXPECT_EQ(dosya_adi(g), c);
    // 255 bytes at most, never inside a character.
    std::string uzun;
    for (int i = 0; i < 200; ++i) uzun += "ş";
    const std::string k = dosya_adi(uzun);
    EXPECT_LE(k.size(), 255u);
    EXPECT_EQ(k.size() % 2, 0u);
    EXPECT_THROW(klasordeki_dosya("/yok/boyle/bir/klasor", "a"), DosyaHatasi);
}

TEST(YuvaMantik, IzgaraBolmeParcalarinAlaniToplamaEsit) {
    // A plate 2500 × 1250 with two holes, one on a split line.
    const Nokta_listesi dis = ornek::dikdortgen(0, 0, 2500, 1250);
    const std::vector<Nokta_listesi> delikler{ornek::daire(400, 300, 100, 48), ornek::daire(833.333, 625, 80, 48)};
    Parcacik butun{dis, delikler};
    const double alan = parcacik_alani(butun);
    const std::vector<Parcacik> p = _izgara_bol(dis, delikler, 1000, 1000);
    ASSERT_EQ(p.size(), 6u);
    double toplam = 0.0;
    for (const Parcacik& q : p) toplam += parcacik_alani(q);
    EXPECT_NEAR(toplam, alan, alan * 1e-6);
    // The first piece is the bottom-left cell of 833.33 × 625.
    double x1 = 0, y1 = 0;
    for (const Nokta& q : p[0].dis) {
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    EXPECT_NEAR(x1, 833.333, 1e-2);
    EXPECT_NEAR(y1, 625.0, 1e-2);
    EXPECT_TRUE(_izgara_bol(ornek::dikdortgen(0, 0, 900, 900), {}, 1000, 1000).empty());
}

TEST_F(YuvaTest, OtomatikBolmeParcalariListeyeKoyarVeGeriAlinir) {
    Is is_ = ornek::iki_levhali();
    is_.parca_ekle({geometriden_parca("Halka", "", ornek::daire(500, 500, 500, 96), {ornek::daire(500, 500, 200, 48)})});
    is_.parcalar.back()->adet = 5;
    NestPenceresi& n = pencere(std::move(is_));
    const int t = static_cast<int>(n.is_->parcalar.size()) - 1;
    const double alan = n.is_->parcalar.back()->alan;
    // A nested part type is refused before the dialog.
    komut_calistir(n, "_oto_bolme", {"0"});
    EXPECT_EQ(mesajlar.back(), "Otomatik bölme: Yalnız dizilmemiş parçalar bölünebilir.");
    EXPECT_TRUE(sorulan.empty());
    Json ek_gorulen;
    cevap["oto_bolme"] = [&](Json&, const Json& ek) {
        ek_gorulen = ek;
        return Json{{"tip", "Halka"}, {"dilim", 6}};
    };
    const std::size_t once = n.is_->parcalar.size();
    komut_calistir(n, "_oto_bolme", {std::to_string(t)});
    EXPECT_TRUE(ek_gorulen.value("halka", false));
    ASSERT_EQ(n.is_->parcalar.size(), once - 1 + 6);
    double toplam = 0.0;
    for (std::size_t i = once - 1; i < n.is_->parcalar.size(); ++i) {
        toplam += n.is_->parcalar[i]->alan;
        EXPECT_EQ(n.is_->parcalar[i]->adet, 5);
        EXPECT_EQ(n.is_->parcalar[i]->ad, "Halka-" + std::to_string(i - once + 2));
    }
    EXPECT_NEAR(toplam, alan, alan * 1e-4);
    ASSERT_TRUE(n._geri_al());
    EXPECT_EQ(n.is_->parcalar.size(), once);
    EXPECT_EQ(n.is_->parcalar.back()->ad, "Halka");
}

TEST_F(YuvaTest, BirDakikadakiIkiYedekIkiDosyaBirakir) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    const fs::path yedekler = klasor / "yedek";
    fs::create_directories(yedekler);
    n._ortak()["yedek_yolu"] = yedekler.string();
    // A folder named by the job that is not absolute is never used.
    n.is_->ayarlar["secenekler"] = Json{{"yedek_yolu", "goreli/klasor"}};
    n.is_->dosya_yolu = (klasor / "is.nest").string();
    n.is_->degisti = true;
    _yedek_al(n);
    _yedek_al(n);
    std::vector<fs::path> dosyalar;
    for (const auto& e : fs::directory_iterator(yedekler)) dosyalar.push_back(e.path());
    ASSERT_EQ(dosyalar.size(), 2u);
    EXPECT_NE(oku(dosyalar[0]), "");
    EXPECT_EQ(oku(dosyalar[0]), oku(dosyalar[1]));
    EXPECT_FALSE(fs::exists("goreli"));
    // The job still belongs to its own file and is still changed.
    EXPECT_EQ(n.is_->dosya_yolu, (klasor / "is.nest").string());
    EXPECT_TRUE(n.is_->degisti);
    // The next free name.
    EXPECT_EQ(bos_yedek_yolu(yedekler, "20260101_1200").filename(), "yedek_20260101_1200.daxtero");
    std::ofstream(yedekler / "yedek_20260101_1200.daxtero") << "x";
    EXPECT_EQ(bos_yedek_yolu(yedekler, "20260101_1200").filename(), "yedek_20260101_1200_2.daxtero");
    EXPECT_FALSE(yedek_klasoru_uygun("goreli"));
    EXPECT_FALSE(yedek_klasoru_uygun((klasor / "yok").string()));
    EXPECT_TRUE(yedek_klasoru_uygun(yedekler.string()));
}

TEST_F(YuvaTest, ParcaBilgisiEskiIsteVeHataliFormdaHicbirSeyYazmaz) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    ParcaBilgisi& b = parca_bilgisi_ac(n);
    EXPECT_EQ(b.satirlar().size(), n.is_->parcalar.size());
    b.ara.ata("  FLAN ");
    ASSERT_EQ(b.satirlar().size(), 1u);
    EXPECT_EQ(b.satirlar()[0][1], "Flanş");
    b.ara.ata("");
    y->cagir(b.tv, "selection", "set", "1");
    y->pompala();
    // The preview frame holds the whole thumbnail, which is drawn at 140 × K.
    const std::string kap = y->cagir("winfo", "parent", b.resim).metin();
    EXPECT_FALSE(y->cagir(b.resim, "cget", "-image").metin().empty());
    EXPECT_LE(y->cagir("winfo", "reqheight", b.resim).tam(), y->cagir("winfo", "reqheight", kap).tam());
    EXPECT_LE(y->cagir("winfo", "reqwidth", b.resim).tam(), y->cagir("winfo", "reqwidth", kap).tam());
    EXPECT_GE(y->cagir("winfo", "reqheight", kap).tam(), static_cast<long long>(140 * K()));
    const std::string ad = n.is_->parcalar[1]->ad;
    const std::size_t geri = n.is_->_geri.size();
    // A bad quantity: nothing is written, not even the name.
    b.ozellik_ad.ata("Yeni ad");
    b.ozellik_adet.ata("abc");
    b._ozellik_uygula();
    EXPECT_EQ(n.is_->parcalar[1]->ad, ad);
    EXPECT_EQ(n.is_->_geri.size(), geri);
    EXPECT_EQ(mesajlar.back(), "Hata: Adet / öncelik sayı olmalı.");
    // A decimal comma is no count (a point is, cut toward zero): "2,5" and
    // a priority "1,5" are refused and the count stays; a count that reads
    // two ways says both numbers it could be.
    const int adet = n.is_->parcalar[1]->adet;
    const struct {
        const char *adet, *oncelik, *satir;
    } redler[] = {{"2,5", "3", "Hata: Adet / öncelik sayı olmalı."},
                  {"4", "1,5", "Hata: Adet / öncelik sayı olmalı."},
                  {"1.000", "3", "Hata: Adet / öncelik sayı olmalı.\n1.000 iki türlü okunabilir: 1 ya da 1000"},
                  {"1,000", "3", "Hata: Adet / öncelik sayı olmalı.\n1,000 iki türlü okunabilir: 1 ya da 1000"}};
    for (const auto& r : redler) {
        b.ozellik_adet.ata(r.adet);
        b.ozellik_oncelik.ata(r.oncelik);
        b._ozellik_uygula();
        EXPECT_EQ(n.is_->parcalar[1]->ad, ad) << r.adet;
        EXPECT_EQ(n.is_->parcalar[1]->adet, adet) << r.adet;
        EXPECT_EQ(n.is_->_geri.size(), geri) << r.adet;
        EXPECT_EQ(mesajlar.back(), r.satir) << r.adet;
    }
    b.ozellik_oncelik.ata("3");
    b.ozellik_adet.ata("7.9");
    b.ozellik_oncelik.ata("1500");
    b._ozellik_uygula();
    EXPECT_EQ(n.is_->parcalar[1]->ad, "Yeni ad");
    EXPECT_EQ(n.is_->parcalar[1]->adet, 7);
    EXPECT_EQ(n.is_->parcalar[1]->oncelik, 999);
    // The window now holds another job: the table refuses to act on it.
    n.is_ = std::make_shared<Is>(ornek::iki_levhali());
    n.motor = std::make_unique<Motor>(n.is_);
    b.ozellik_ad.ata("Başka");
    b._ozellik_uygula();
    EXPECT_NE(n.is_->parcalar[1]->ad, "Başka");
    EXPECT_EQ(mesajlar.back().rfind("Parça bilgisi: ", 0), 0u);
}

TEST_F(YuvaTest, ParametrikDiziPlanlananAdetleSinirliVeSigmayanDiziGeriAdimBirakmaz) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle({geometriden_parca("Kutu", "", ornek::dikdortgen(0, 0, 100, 50), {})});
    is_.parcalar[0]->adet = 10;
    is_.levhalar.emplace_back(0, 3000.0, 1500.0, std::vector<Yerlesim>{Yerlesim{0, 0.0, false, 20.0, 20.0}});
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    n.tv.secili = {0};
    cevap["parametrik_dizi"] = [](Json& a, const Json&) {
        Json s{{"satir", 3}, {"sutun", 4}, {"bosluk", 5}, {"yon", "Sağa / yukarı"}, {"doldur", false}};
        a["dizi"] = s;
        return s;
    };
    const std::size_t geri = n.is_->_geri.size();
    komut_calistir(n, "_parametrik_dizi");
    EXPECT_EQ(n.is_->levhalar[0].parcalar.size(), 10u);  // 1 + the 9 still planned
    EXPECT_EQ(n.is_->_geri.size(), geri + 1);
    EXPECT_EQ(n.tv.secili, std::set<int>{0});
    // A second copy stands one box plus the gap to the right.
    EXPECT_NEAR(n.is_->levhalar[0].parcalar[1].x - n.is_->levhalar[0].parcalar[0].x, 105.0, 1e-9);
    // Everything planned is placed: unlimited now; a 1 × 1 array adds nothing
    // and leaves no undo step.
    cevap["parametrik_dizi"] = [](Json&, const Json&) { return Json{{"satir", 0}, {"sutun", ""}}; };
    komut_calistir(n, "_parametrik_dizi");
    EXPECT_EQ(n.is_->_geri.size(), geri + 1);
    // Two copies selected: the start copy check refuses before any dialog.
    n.tv.secili = {0, 1};
    sorulan.clear();
    komut_calistir(n, "_dizi_komut");
    EXPECT_TRUE(sorulan.empty());
    EXPECT_EQ(mesajlar.back(), "Dizi: Levhada dizinin başlangıcı olacak TEK bir parça seçin.");
}

TEST_F(YuvaTest, CoedgeDizisiSutunBasinaGrupKurarVeGruptakiParcayiReddeder) {
    Is is_;
    is_.stoklar.clear();
    is_.stoklar.emplace_back("Levha 1", 3000.0, 1500.0);
    is_.parca_ekle({geometriden_parca("Kutu", "", ornek::dikdortgen(0, 0, 100, 50), {})});
    is_.levhalar.emplace_back(0, 3000.0, 1500.0, std::vector<Yerlesim>{Yerlesim{0, 0.0, false, 20.0, 20.0}});
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    n.tv.secili = {0};
    cevap["coedge_dizi"] = [](Json&, const Json&) {
        return Json{{"satir", 3}, {"sutun", 2}, {"yon", "Yatay"}, {"kesim_tipi", "Tek yol"}, {"mikro", false},
                    {"mikro_adet", 4}, {"ortak_son", true}};
    };
    komut_calistir(n, "_coedge_dizisi");
    const Levha& l = n.is_->levhalar[0];
    ASSERT_EQ(l.parcalar.size(), 6u);
    ASSERT_EQ(l.ortak_gruplar.size(), 2u);
    for (const Json& g : l.ortak_gruplar) {
        EXPECT_EQ(grup_indeksleri(g).size(), 3u);
        EXPECT_EQ(g["kesim_tipi"], "Ortak kenar önce");
        EXPECT_EQ(g["dizi_tipi"], "Tek yol");
        EXPECT_EQ(g["mikro_adet"], 0);
    }
    EXPECT_EQ(grup_indeksleri(l.ortak_gruplar[0])[0], 0);
    EXPECT_EQ(n.is_->ayarlar["coedge_kesim_tipi"], "Ortak kenar önce");
    EXPECT_TRUE(n.yol_goster);
    // A member of a group is refused before the dialog.
    sorulan.clear();
    n.tv.secili = {0};
    komut_calistir(n, "_coedge_dizisi");
    EXPECT_TRUE(sorulan.empty());
    EXPECT_EQ(mesajlar.back(), "Co-edge dizisi: Bu parça zaten bir co-edge grubunda.");
}

TEST_F(YuvaTest, ArtikPlakalariStogaVeR12DxfOlarakCikar) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    komut_calistir(n, "_artik_disa_aktar");
    EXPECT_EQ(mesajlar.back(), "Artık plakaları dışa aktar: Önce 'Otomatik artık yolu' ile artık oluşturun.");
    n.is_->levhalar[1].artik_plakalar = std::vector<std::pair<double, double>>{{500.0, 1200.0}, {1199.6, 499.5}};
    const fs::path hedef = klasor / "artik";
    fs::create_directories(hedef);
    std::string cevap_klasor = hedef.string();
    klasor_sorusu() = [&](NestPenceresi&, const std::string&) { return cevap_klasor; };
    const std::size_t stok = n.is_->stoklar.size();
    n.is_->degisti = false;
    komut_calistir(n, "_artik_disa_aktar");
    ASSERT_EQ(n.is_->stoklar.size(), stok + 2);
    EXPECT_EQ(n.is_->stoklar[stok].ad, "Artık 500x1200");
    EXPECT_EQ(n.is_->stoklar[stok + 1].ad, "Artık 1200x500");
    EXPECT_DOUBLE_EQ(n.is_->stoklar[stok + 1].genislik, 1199.6);
    EXPECT_TRUE(n.is_->stoklar[stok].artik);
    EXPECT_TRUE(n.is_->degisti);
    const std::string dxf = oku(hedef / "artik_2_500x1200.dxf");
    EXPECT_TRUE(dxf.starts_with("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0.0000\r\n20\r\n0.0000\r\n30\r\n0\r\n"
                                "11\r\n500.0000\r\n21\r\n0.0000\r\n31\r\n0\r\n"));
    EXPECT_TRUE(dxf.ends_with("0\r\nENDSEC\r\n0\r\nEOF\r\n"));
    EXPECT_TRUE(fs::exists(hedef / "artik_2_1200x500.dxf"));
    // A second export into the same folder keeps the first files: the new
    // ones take "_2".
    atomik_yaz(hedef / "artik_2_1200x500.dxf", "elle");
    komut_calistir(n, "_artik_disa_aktar");
    EXPECT_EQ(oku(hedef / "artik_2_1200x500.dxf"), "elle");
    EXPECT_TRUE(oku(hedef / "artik_2_1200x500_2.dxf").starts_with("0\r\nSECTION"));
    EXPECT_TRUE(fs::exists(hedef / "artik_2_500x1200_2.dxf"));
    EXPECT_EQ(n.is_->stoklar.size(), stok + 4);
    // A folder that is gone: the stock entries stay, the user reads where and why.
    cevap_klasor = (klasor / "silindi").string();
    komut_calistir(n, "_artik_disa_aktar");
    EXPECT_EQ(n.is_->stoklar.size(), stok + 6);
    EXPECT_EQ(mesajlar.back().rfind("Hata: ", 0), 0u);
    EXPECT_NE(mesajlar.back().find(cevap_klasor), std::string::npos);
}

TEST_F(YuvaTest, DisaAktarmaDenetimiSiralamasizIsiSorar) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    ASSERT_TRUE(NestPenceresi::disa_aktarma_denetimi);
    n.is_->ayarlar["secenekler"] = Json{{"ters_kontrol", false}};
    n.is_->ayarlar["sira_yontemi"] = "En yakın";
    EXPECT_TRUE(NestPenceresi::disa_aktarma_denetimi(n));
    n.is_->ayarlar["sira_yontemi"] = "";
    evet = false;
    EXPECT_FALSE(NestPenceresi::disa_aktarma_denetimi(n));
    EXPECT_EQ(disa_aktarma_uyarilari(*n.is_, n.is_->ayarlar), std::vector<std::string>{"Parçalar sıralanmamış."});
    n.is_->ayarlar["secenekler"]["sira_kontrol"] = false;
    EXPECT_TRUE(NestPenceresi::disa_aktarma_denetimi(n));
}

TEST_F(YuvaTest, OtomatikSiralamaKapsamaGoreElleSirayiVeYontemiBirakir) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    n.tv.aktif = 0;
    for (Levha& l : n.is_->levhalar) {
        l.elle_sira = std::vector<int>{1, 0};
        l.teknik["sira_yontemi"] = "Soldan sağa";
        l.teknik["giris_aktif"] = true;
    }
    cevap["otomatik_siralama"] = [](Json& a, const Json&) {
        a["sira_yontemi"] = "En yakın";
        return Json{{"_dugme", "tamam"}};
    };
    komut_calistir(n, "_oto_siralama");
    EXPECT_FALSE(n.is_->levhalar[0].elle_sira.has_value());
    EXPECT_FALSE(n.is_->levhalar[0].teknik.contains("sira_yontemi"));
    EXPECT_TRUE(n.is_->levhalar[0].teknik.contains("giris_aktif"));
    EXPECT_TRUE(n.is_->levhalar[1].elle_sira.has_value());
    EXPECT_EQ(n.sira_var.al(), "En yakın");
    cevap["otomatik_siralama"] = [](Json&, const Json&) { return Json{{"_dugme", "tumu"}}; };
    komut_calistir(n, "_oto_siralama");
    EXPECT_FALSE(n.is_->levhalar[1].elle_sira.has_value());
    EXPECT_FALSE(n.is_->levhalar[1].teknik.contains("sira_yontemi"));
    // Advanced sequencing is a job setting: no undo step, but the job is changed.
    const std::size_t geri = n.is_->_geri.size();
    n.is_->degisti = false;
    komut_calistir(n, "_gelismis_sira_durumu", {"1"});
    EXPECT_EQ(n.is_->ayarlar["gelismis_sira"], true);
    EXPECT_TRUE(n.gelismis_sira_var.al());
    EXPECT_TRUE(n.is_->degisti);
    EXPECT_EQ(n.is_->_geri.size(), geri);
}

// A coil sheet's cut-off is no remnant line of the user's: every command
// that clears or redraws remnant lines keeps it at the sheet's end, cut
// last, and the adjustment that moves the copies cuts the roll off again
// after them. Undo brings back the lines as they stood.
TEST_F(YuvaTest, RuloLevhasiArtikKomutlarindaKesimCizgisiniSondaTutar) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/coil_run_saved_en.nest"));
    ASSERT_TRUE(eksik.empty()) << eksik.front();
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    const Levha once = n.is_->levhalar.at(0).kopya();
    ASSERT_TRUE(once.rulo);
    ASSERT_EQ(once.artik_cizgiler, (std::vector<Kesim_cizgisi>{{once.genislik, 0.0, once.genislik, once.yukseklik}}));
    const double W = once.yukseklik;
    // The lines after a command: the cut-off last, at x = the sheet's end;
    // the plan cuts it across the sheet and no copy stands past it.
    auto kesim_sonda = [&](const std::string& ne, std::size_t artik_sayisi) {
        SCOPED_TRACE(ne);
        const Levha& l = n.is_->levhalar.at(0);
        EXPECT_TRUE(l.rulo);
        EXPECT_LE(l.genislik, once.genislik);
        ASSERT_EQ(l.artik_cizgiler.size(), artik_sayisi + 1);
        EXPECT_EQ(l.artik_cizgiler.back(), (Kesim_cizgisi{l.genislik, 0.0, l.genislik, W}));
        for (const Kesim_cizgisi& c : l.artik_cizgiler) {
            EXPECT_LE(std::max(c[0], c[2]), l.genislik + 1e-9);
            EXPECT_LE(std::max(c[1], c[3]), W + 1e-9);
        }
        const KesimPlani p = kesim_plani(*n.is_, l);
        bool kesilir = false;
        for (const KonturAdimi& a : p.adimlar) {
            if (a.tip == "artik" && a.yol.size() == 2 && a.yol[0].x == l.genislik && a.yol[1].x == l.genislik &&
                std::abs(a.yol[0].y - a.yol[1].y) == W)
                kesilir = true;
            if (a.parca_idx >= 0) {
                for (const Nokta& q : a.yol) EXPECT_LT(q.x, l.genislik);
            }
        }
        EXPECT_TRUE(kesilir) << "the plan does not cut the sheet off the roll";
    };
    const std::size_t geri0 = n.is_->_geri.size();
    int adim = 0;
    for (const Json& secim : {Json{{"ortala", true}, {"maks_artik", 100.0}, {"ic_ortala", true}, {"aralik_ayarla", false}},
                              Json{{"ortala", false}, {"ic_ortala", false}, {"aralik_ayarla", false}},
                              Json{{"ortala", false}, {"ic_ortala", false}, {"aralik_ayarla", true}, {"aralik", 8.0}}}) {
        cevap["sonucu_ayarla"] = [secim](Json&, const Json&) {
            Json s = secim;
            s["_dugme"] = "tamam";
            return s;
        };
        komut_calistir(n, "_sonucu_ayarla");
        ++adim;
        kesim_sonda("Mevcut sonucu ayarla " + secim.dump(), 0);
    }
    // A line drawn by hand stands before the cut-off; clearing takes it and
    // leaves the cut-off.
    for (const char* kapsam : {"gecerli", "tumu"}) {
        const double x = n.is_->levhalar[0].genislik / 2;
        komut_calistir(n, "_artik_ciz_bitir", {g_bicimi(x), "0", g_bicimi(x), "600"});
        kesim_sonda(std::string("elle çizgi ") + kapsam, 1);
        komut_calistir(n, "_artik_temizle", {kapsam});
        kesim_sonda(std::string("temizle ") + kapsam, 0);
        adim += 2;
    }
    // The automatic remnant path is drawn within the sheet, the cut-off kept.
    cevap["oto_artik_yolu"] = [](Json&, const Json&) {
        return Json{{"sekil", "Çizgi"}, {"marj", 1.0}, {"min_kenar", 10.0}, {"maks_alan", true}, {"_dugme", "tamam"}};
    };
    komut_calistir(n, "_oto_artik");
    ++adim;
    ASSERT_TRUE(n.is_->levhalar[0].artik_plakalar);
    kesim_sonda("Otomatik artık yolu", n.is_->levhalar[0].artik_cizgiler.size() - 1);
    EXPECT_GT(n.is_->levhalar[0].artik_cizgiler.size(), 1u);
    komut_calistir(n, "_artik_kaldir");
    ++adim;
    kesim_sonda("artık kaldır", 0);
    // The quick remnant needs a free strip: the copies of the upper half go.
    std::erase_if(n.levha_yaz()->parcalar, [](const Yerlesim& k) { return k.y > 500.0; });
    komut_calistir(n, "_artik_malzeme", {"Yatay"});
    ++adim;
    kesim_sonda("hızlı yatay artık", 1);
    // Undo walks back to the sheet as it was opened.
    EXPECT_EQ(n.is_->_geri.size(), geri0 + static_cast<std::size_t>(adim));
    while (n.is_->_geri.size() > geri0) ASSERT_TRUE(n.is_->geri_al());
    EXPECT_EQ(n.is_->levhalar.at(0).artik_cizgiler, once.artik_cizgiler);
    EXPECT_EQ(n.is_->levhalar.at(0).genislik, once.genislik);
}

// "Aralığı ayarla (Beta)" lays no copy on another: 60 copies of a coil
// sheet laid at gap 5, the gap raised to 8, the dialog's other fields at
// their defaults (five pairs overlapped by 15.5 mm, and the log said the
// copies were moved). A copy with no clean place at the new gap keeps its
// own, and the log says how many stand nearer each other than it.
TEST_F(YuvaTest, AralikAyariKopyaUstuneKopyaKoymazYakinKalaniSoyler) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/coil_sheet_60_gap5_adjust_gap_to_8.nest"));
    ASSERT_TRUE(eksik.empty()) << eksik.front();
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    ASSERT_TRUE(n.is_->levhalar.at(0).rulo);
    const Json varsayilan{{"ortala", true}, {"maks_artik", 100.0}, {"ic_ortala", true}, {"aralik_ayarla", true},
                          {"aralik", 8.0}, {"maks_mesafe", 50.0}, {"_dugme", "tamam"}};
    cevap["sonucu_ayarla"] = [varsayilan](Json&, const Json&) { return varsayilan; };
    komut_calistir(n, "_sonucu_ayarla");
    {
        const Levha& l = n.is_->levhalar.at(0);
        EXPECT_EQ(n.is_->ayarlar["parca_araligi"], 8.0);
        auto sifir = std::make_shared<Is>(n.is_->hafif_kopya());
        sifir->ayarlar["parca_araligi"] = 0.0;
        Motor m0(sifir);
        EXPECT_EQ(m0.cakisanlar(l), std::set<int>{}) << "copies on each other";
        const std::size_t yakin = n.motor->cakisanlar(l).size();
        y->pompala();
        const std::string log = y->cagir(n.log_cizim, "get", "1.0", "end").metin();
        const std::string parca = t_doldur("{0} parça yeni aralıktan yakın kaldı", {std::to_string(yakin)});
        EXPECT_EQ(log.find(parca) != std::string::npos, yakin > 0) << yakin << "\n" << log;
    }
}

// "Mevcut sonucu ayarla…" with the dialog's defaults on a round plate of 179
// clean copies: centring the box of the copies on the plate's box carried 13
// over the rim. The copies stay where they stood, clean, and the log says the
// centring was not made.
TEST_F(YuvaTest, AyarOrtalamasiYuvarlakLevhadaKopyayiPlakadanCikarmaz) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/yeniden_diz_disk_komsu_gap10.nest"));
    ASSERT_TRUE(eksik.empty()) << eksik.front();
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    const std::vector<Yerlesim> once = n.is_->levhalar.at(0).parcalar;
    ASSERT_EQ(n.motor->cakisanlar(n.is_->levhalar.at(0)), std::set<int>{});
    cevap["sonucu_ayarla"] = [](Json&, const Json&) {
        return Json{{"ortala", true}, {"maks_artik", 100.0}, {"ic_ortala", true}, {"aralik_ayarla", false},
                    {"aralik", 1.0},  {"maks_mesafe", 50.0}, {"_dugme", "tamam"}};
    };
    komut_calistir(n, "_sonucu_ayarla");
    const Levha& l = n.is_->levhalar.at(0);
    EXPECT_EQ(n.motor->cakisanlar(l), std::set<int>{});
    ASSERT_EQ(l.parcalar.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_FALSE(n.motor->tasiyor(l, i) || n.motor->engel_ihlali(l, i)) << i;
        EXPECT_EQ(l.parcalar[i].x, once[i].x) << i;
        EXPECT_EQ(l.parcalar[i].y, once[i].y) << i;
    }
    y->pompala();
    const std::string log = y->cagir(n.log_cizim, "get", "1.0", "end").metin();
    EXPECT_NE(log.find(t("ortalama yapılmadı (artık izin verilenden büyük)")), std::string::npos) << log;
}

// A coil sheet cut off the roll along a contour that also carries a remnant
// line the user drew: the adjustment cuts it off again in its own form (a
// contour told by its three lines alone came out cut off straight).
TEST_F(YuvaTest, AyarRuloKonturKesiminiElleArtikCizgisiyleDeKorur) {
    auto [is_, eksik] = Is::ac(std::string(VELMORAK_TEST_VERISI "/projeler/coil_sheet_60_gap5_adjust_gap_to_8.nest"));
    ASSERT_TRUE(eksik.empty()) << eksik.front();
    NestPenceresi& n = pencere(std::move(is_));
    n.tv.aktif = 0;
    ASSERT_TRUE(n.is_->levhalar.at(0).rulo);
    {
        Levha& l = *n.levha_yaz();
        const double kes = l.genislik, W = l.yukseklik;
        l.artik_cizgiler = {{kes / 2, 0.0, kes / 2, W}, {0.0, 0.0, kes, 0.0}, {kes, 0.0, kes, W}, {kes, W, 0.0, W}};
        EXPECT_TRUE(l.rulo_kontur_kesimi());
    }
    cevap["sonucu_ayarla"] = [](Json&, const Json&) {
        return Json{{"ortala", false}, {"ic_ortala", false}, {"aralik_ayarla", false}, {"_dugme", "tamam"}};
    };
    komut_calistir(n, "_sonucu_ayarla");
    const Levha& l = n.is_->levhalar.at(0);
    const double kes = l.genislik, W = l.yukseklik;
    EXPECT_TRUE(l.rulo);
    EXPECT_EQ(l.artik_cizgiler,
              (std::vector<Kesim_cizgisi>{{0.0, 0.0, kes, 0.0}, {kes, 0.0, kes, W}, {kes, W, 0.0, W}}));
}

// The connection radius is read as every typed number: its unit after it,
// blanks only between thousands; a typo keeps the radius in use, shows it
// again and says so in the log.
TEST_F(YuvaTest, BaglantiYaricapiBirOkumaylaOkunurYanlisiSoylenir) {
    NestPenceresi& n = pencere(ornek::iki_levhali());
    auto log_metni = [&] {
        y->pompala();
        return y->cagir(n.log_cizim, "get", "1.0", "end").metin();
    };
    komut_calistir(n, "_baglanti_yaricapi", {"12,5 mm"});
    EXPECT_EQ(n.is_->ayarlar["yapisma_mesafesi"], 12.5);
    for (const char* yanlis : {"1 5", "abc", "1mm5"}) {
        n.yapisma_r_var.ata(yanlis);
        komut_calistir(n, "_baglanti_yaricapi");
        EXPECT_EQ(n.is_->ayarlar["yapisma_mesafesi"], 12.5) << yanlis;
        EXPECT_EQ(n.yapisma_r_var.al(), "12.5") << yanlis;
        EXPECT_NE(log_metni().find(std::string("Bağlantı yarıçapı alanında geçersiz sayı: ") + yanlis), std::string::npos)
            << yanlis;
    }
}
