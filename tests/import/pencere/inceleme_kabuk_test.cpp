// The shell's way into the import review: drawings given to a new nest are
// read, reviewed and open as a job holding the parts taken.
#include "ortak/kutu_kaydi.h"
#include "import/pencere/inceleme_kabuk.h"

#include "app/uygulama.h"
#include "parts/cizim_kontrol.h"
#include "system/uygulama_yollari.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include "ortak/veri.h"

namespace velmorak::inceleme {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class SahteNest : public app::NestPenceresi {
public:
    SahteNest(tk::Yorumlayici& y, std::string pen) : y_(y), pen_(std::move(pen)) { y_.cagir("toplevel", pen_); }
    std::string pen() const override { return pen_; }
    std::optional<std::string> dosya_yolu() const override { return std::nullopt; }
    void _kapat() override {
        if (y_.var_mi(pen_)) y_.cagir("destroy", pen_);
    }

private:
    tk::Yorumlayici& y_;
    std::string pen_;
};

std::string ornek(const char* ad) {
    return test::dxf_ornegi(ad).string();
}

TEST(IncelemeKabuk, CizimlerIncelenipYeniIseGider) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    const fs::path klasor = fs::temp_directory_path() / ("inceleme_kabuk_" + std::to_string(::getpid()));
    fs::remove_all(klasor);
    fs::create_directories(klasor / "veri");
    program_klasoru_ayarla(klasor / "veri");
    app::kancalar() = {};
    // A hook already there (the nest task window) is left in place.
    app::kancalar().yeni_yuva = [](app::Uygulama&, bool, const std::vector<std::string>&, const yukleme::Analiz_haritasi&) {};
    kabuga_bagla();
    ASSERT_TRUE(app::kancalar().yeni_yuva);
    app::kancalar() = {};
    kabuga_bagla();
    ASSERT_TRUE(app::kancalar().yeni_yuva);

    std::vector<std::shared_ptr<Parca>> parcalar;
    app::kancalar().nest_penceresi = [&](app::Uygulama& u, Is&& is_) -> std::shared_ptr<app::NestPenceresi> {
        parcalar = is_.parcalar;
        return std::make_shared<SahteNest>(u.y(), ".nest");
    };
    {
        tk::Yorumlayici y;
        app::UygulamaSecenekleri s;
        s.ayar_dosyasi = klasor / "veri" / "ayarlar.json";
        s.tek_kopya_dinle = false;
        s.ekran_goruntusu = false;
        s.cokme_yakala = false;
        std::vector<std::string> mesajlar;
        app::Kutular k;
        k.mesaj = [&](const std::string&, const std::string& tur, const std::string& baslik, const std::string& m) { velmorak::test::kutuya_gelen({baslik, m});
            mesajlar.push_back(tur + "|" + baslik + "|" + m);
        };
        k.evet_hayir = [](const std::string&, const std::string& baslik, const std::string& metin) {
            velmorak::test::kutuya_gelen({baslik, metin});
            return true;
        };
        s.kutular = k;
        app::Uygulama u(y, s);
        // The review is modal: a person presses "Hepsini içeri al" in it.
        bool basildi = false;
        tk::Zamanlayici z = y.sonra(300, [&] {
            for (const std::string& w : y.cagir("winfo", "children", ".").metinler())
                if (w.rfind(".on_tanim", 0) == 0) {
                    y.cagir(w + ".alt.d1", "invoke");
                    basildi = true;
                }
        });
        u.yeni_yuva(false, {ornek("osc__ellipse-arc-rot.dxf"), ornek("cq__gear.dxf")});
        EXPECT_TRUE(basildi);
        EXPECT_TRUE(mesajlar.empty());
        EXPECT_EQ(parcalar.size(), 5u);
        EXPECT_EQ(u.ayarlar()["nest"]["on_tanim_atla"], false);
        // Without drawings the shell's word stands.
        u.yeni_yuva(false, {});
        EXPECT_EQ(mesajlar.size(), 1u);
        u.nestler.clear();
    }
    app::kancalar() = {};
    fs::remove_all(klasor);
}

}  // namespace
}  // namespace velmorak::inceleme
