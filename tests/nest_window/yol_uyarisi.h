// The cut path's status text in a 1024 × 700 window, on the sample job of
// two nested sheets with the flanges' small holes consumed by the hole
// compensation: the text with its warning reads whole in the status bar,
// also while the pointer rests on a copy that has a compensation of its own
// (the right-hand text grows by its values). Shared by the Turkish and the
// English window tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/nest_motor.h"
#include "nest_window/nest_penceresi.h"
#include "ortak/bekleme.h"

namespace velmorak::nest::ornek {

inline void yol_uyarisi_butun_okunur(tk::Yorumlayici& y, NestPenceresi& n) {
    y.cagir("wm", "attributes", n.pen(), "-zoomed", 0);
    y.cagir("wm", "geometry", n.pen(), "1024x700+0+0");
    ASSERT_TRUE(y.bekle([&] { return y.cagir("winfo", "width", n.pen()).tam() == 1024; }, test::BEKLEME));
    n.is_->ayarlar["kerf_aktif"] = true;
    n.is_->ayarlar["kerf_dis"] = 0.15;
    n.is_->ayarlar["kerf_ic"] = 14.0;  // the flanges' Ø26 holes go, 2 a copy
    n._cam_degiskenleri_esitle();
    n.tv.aktif = 0;
    Levha* l = n.levha_yaz();
    ASSERT_TRUE(l);
    std::size_t kapak = 0;
    while (kapak < l->parcalar.size() &&
           n.is_->parcalar[static_cast<std::size_t>(l->parcalar[kapak].tur)]->ad != "Kapak")
        ++kapak;
    ASSERT_LT(kapak, l->parcalar.size());
    l->telafi[static_cast<int>(kapak)] =
        Json{{"aktif", true}, {"kerf_dis", 0.15}, {"kerf_ic", 0.6}, {"kerf_mod", "İç daralt / dış genişlet"}};
    n.yol_goster_var.ata(true);
    n._yol_goster_degisti();
    n._degisiklik();
    n._tam_gorunum();

    const std::string cubuk = y.cagir("winfo", "parent", n.durum_sol).metin();
    auto yazi = [&] { return y.cagir(n.durum_sol, "cget", "-text").metin(); };
    // Shown whole: the label has all the room it asks for, inside the bar.
    auto butun = [&] {
        const std::string& w = n.durum_sol;
        return y.cagir("winfo", "ismapped", w).tam() == 1 &&
               y.cagir("winfo", "reqwidth", w).tam() <= y.cagir("winfo", "width", w).tam() &&
               y.cagir("winfo", "reqheight", w).tam() <= y.cagir("winfo", "height", w).tam() &&
               y.cagir("winfo", "x", w).tam() + y.cagir("winfo", "width", w).tam() <=
                   y.cagir("winfo", "width", cubuk).tam();
    };
    const std::string uyari = "\xE2\x9A\xA0 16 ";  // "⚠ 16 " contours consumed: 8 flanges on the sheet
    EXPECT_TRUE(y.bekle([&] { return yazi().find(uyari) != std::string::npos && butun(); }, test::BEKLEME))
        << yazi();

    // The pointer on the rim of the copy with its own compensation.
    const auto k = n.motor->_gercek_kutu(l->parcalar[kapak]);
    const Nokta p = n.tv.g.ekran(k[0] + 15.0, (k[1] + k[3]) / 2);
    y.cagir("event", "generate", n.tuval, "<Motion>", "-x", static_cast<int>(p.x), "-y", static_cast<int>(p.y));
    y.pompala();
    EXPECT_NE(y.cagir(n.durum_sag, "cget", "-text").metin().find("0.6 mm"), std::string::npos);
    EXPECT_TRUE(y.bekle([&] { return yazi().find(uyari) != std::string::npos && butun(); }, test::BEKLEME))
        << yazi();
    // Off the copy again: the bar keeps its rows (no jump under the pointer).
    auto yer = [&] { return y.cagir("dict", "get", y.cagir("pack", "info", n.durum_sol), "-side").metin(); };
    const std::string ayri = yer();
    const Nokta bos = n.tv.g.ekran(-50.0, -50.0);
    y.cagir("event", "generate", n.tuval, "<Motion>", "-x", static_cast<int>(bos.x), "-y", static_cast<int>(bos.y));
    y.pompala();
    EXPECT_EQ(yer(), ayri);
    EXPECT_TRUE(butun());
}

}  // namespace velmorak::nest::ornek
