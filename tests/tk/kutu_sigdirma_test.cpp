// Message boxes on a shop's 1366×768 screen: a box with more reasons than
// the screen holds shows what fits, counts the rest and keeps its button on
// the screen.
#include "core/dil.h"
#include "ortak/kucuk_ekran.h"
#include "tk/tk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace velmorak::tk::test {
namespace {

using namespace std::chrono_literals;

struct Kutu {
    std::string mesaj;
    long long alt = 0;       // the lowest screen row the box takes
    long long ok_alt = 0;    // the lowest row of its OK button
    long long ekran = 0;     // the screen's height
};

// Shows one box on a screen of its own, reads it and presses OK.
Kutu goster(const std::string& simge, const std::string& mesaj) {
    const std::string& ekran = velmorak::test::kucuk_ekran();
    if (ekran.empty()) return {};
    velmorak::test::EkranDegistir d(ekran);
    Kutu k;
    Yorumlayici y;
    y.cagir("wm", "geometry", ".", "400x300+0+0");
    const std::string kutu = ".__tk__messagebox";
    Zamanlayici z;
    std::function<void()> yokla = [&] {
        if (y.var_mi(kutu) && y.cagir("winfo", "viewable", kutu).mantik()) {
            y.cagir("update", "idletasks");
            k.mesaj = y.cagir(kutu + ".msg", "cget", "-text").metin();
            k.alt = y.cagir("winfo", "rooty", kutu).tam() + y.cagir("winfo", "reqheight", kutu).tam();
            k.ok_alt = y.cagir("winfo", "rooty", kutu + ".ok").tam() + y.cagir("winfo", "height", kutu + ".ok").tam();
            k.ekran = y.cagir("winfo", "screenheight", kutu).tam();
            y.cagir(kutu + ".ok", "invoke");
            return;
        }
        z = y.sonra(20, yokla);
    };
    z = y.sonra(20, yokla);
    y.cagir("tk_messageBox", "-parent", ".", "-icon", simge, "-type", "ok", "-title", "Hata", "-message", mesaj);
    return k;
}

std::string uzun_yol(int i) {
    std::string s = "/srv/atolye/musteri_siparisleri/2026/aralik/salt_okunur_klasor_" + std::to_string(i);
    for (int j = 0; j < 12; ++j) s += "/alt_klasor_adi_uzun_" + std::to_string(j);
    return s;
}

TEST(KutuSigdirmaTest, UzunKutularEkranaSigarVeSayilir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    // Parts one by one as DXF into a read-only folder with a long path:
    // five named, the rest already counted by the command.
    std::string dxf = t_doldur("{0} parça kaydedildi, {1} parça kaydedilemedi.", {"0", "9"}) + "\n";
    for (int i = 0; i < 5; ++i)
        dxf += "\nbracket_" + std::to_string(i) + ": " + t_doldur("Dosya açılamadı: {0}", {uzun_yol(i) + "/p.dxf"});
    dxf += "\n" + t_doldur("… ve {0} hata daha.", {"4"});
    // Twelve damaged packages opened at once, one reason each.
    std::string paket = t("Dosya açılamadı.");
    for (int i = 0; i < 12; ++i) paket += "\n" + uzun_yol(i) + ".zip: " + t("Dosya açılamadı.");
    // One line no screen holds, without a blank to wrap at.
    const std::string tek(60000, 'x');
    struct Durum {
        const char* ad;
        const char* simge;
        std::string mesaj;
        bool kesilir;
    };
    for (const Durum& c : {Durum{"dxf", "warning", dxf, true}, Durum{"paket", "error", paket, true},
                           Durum{"tek", "error", tek, true}, Durum{"kisa", "info", t("Dosya açılamadı."), false}}) {
        SCOPED_TRACE(c.ad);
        const Kutu k = goster(c.simge, c.mesaj);
        if (k.ekran == 0) GTEST_SKIP() << "Xvfb yok";
        EXPECT_EQ(k.ekran, 768);
        EXPECT_LE(k.alt + BASLIK_PAYI, k.ekran);
        EXPECT_LE(k.ok_alt, k.ekran);
        if (!c.kesilir) {
            EXPECT_EQ(k.mesaj, c.mesaj);
            continue;
        }
        EXPECT_NE(k.mesaj, c.mesaj);
        EXPECT_LT(k.mesaj.size(), c.mesaj.size());
        // What is shown is the box's own start; what is left is counted.
        const std::string bas = k.mesaj.substr(0, k.mesaj.find('\n'));
        EXPECT_EQ(c.mesaj.rfind(bas.substr(0, bas.size() - (bas.ends_with("…") ? 3 : 0)), 0), 0u);
        if (std::string(c.ad) == "tek") {
            EXPECT_TRUE(k.mesaj.ends_with("…"));
        } else {
            const std::string son = k.mesaj.substr(k.mesaj.rfind('\n') + 1);
            EXPECT_TRUE(son.starts_with("…")) << son;
        }
    }
    // The command's own count joins the lines the box left out: 4 + those.
    const Kutu k = goster("warning", dxf);
    const std::string son = k.mesaj.substr(k.mesaj.rfind('\n') + 1);
    int gorulen = 0;
    for (int i = 0; i < 5; ++i) gorulen += k.mesaj.find("bracket_" + std::to_string(i) + ":") != std::string::npos;
    EXPECT_EQ(son, t_doldur("… ve {0} hata daha.", {std::to_string(4 + 5 - gorulen)}));
}

}  // namespace
}  // namespace velmorak::tk::test
