// Why a common-edge group is now cut copy by copy, after a command that
// gives one of its copies a compensation of its own: the reason reaches
// the drawing log, the tab the command writes its own line to and the one
// shown, in the language shown. A 1 × 3 common-edge array of the part type
// tur (a plain plate), made by the ribbon's command, then each command on
// its middle copy. Shared by the Turkish and the English window tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nest_window/komut_tablosu.h"
#include "nest_window/nest_penceresi.h"
#include "nest_window/tuval_etkilesim.h"
#include "nest_window/yuva_komutlari.h"

namespace velmorak::nest::ornek {

// While it lives, the ribbon's common-edge array question answers a 1 × 3
// array cut "C tipi" without micro-joints.
struct UcluOrtakDizi {
    YuvaDiyalogu eski = yuva_diyalogu();
    UcluOrtakDizi() {
        yuva_diyalogu() = [](NestPenceresi&, const std::string& ad, Json&, const Json&) -> std::optional<Json> {
            if (ad != "coedge_dizi") return std::nullopt;
            return Json{{"satir", 1}, {"sutun", 3}, {"yon", "İkisi"}, {"kesim_tipi", "C tipi"}, {"mikro", false}};
        };
    }
    ~UcluOrtakDizi() { yuva_diyalogu() = eski; }
    UcluOrtakDizi(const UcluOrtakDizi&) = delete;
    UcluOrtakDizi& operator=(const UcluOrtakDizi&) = delete;
};

inline void grup_nedeni_cizim_sekmesinde(tk::Yorumlayici& y, NestPenceresi& n, int tur, const std::string& neden) {
    const UcluOrtakDizi dizi_sorusu;
    n.tv.aktif = 0;
    n.is_->parcalar[static_cast<std::size_t>(tur)]->adet = 3;
    n.is_->ayarlar["kerf_dis"] = 0.4;  // what a copy switched on alone asks for its outline
    n.is_->levhalar[0].parcalar = {Yerlesim{tur, 0.0, false, 20, 20}};
    n._degisiklik();
    n.tv.secili = {0};
    komut_calistir(n, "_coedge_dizisi");
    ASSERT_EQ(n.is_->levhalar[0].parcalar.size(), 3u);
    ASSERT_EQ(n.is_->levhalar[0].ortak_gruplar.size(), 1u);
    const Levha dizi = n.is_->levhalar[0];
    ASSERT_TRUE(n.tuval_etkilesimi);
    n.tuval_etkilesimi->telafi_sor = [](const Json&, int) -> std::optional<Json> {
        return Json{{"kerf_dis", 0.4}, {"kerf_ic", 0.4}, {"kerf_mod", "İç daralt / dış genişlet"}};
    };
    auto metin = [&](const std::string& w) { return y.cagir(w, "get", "1.0", "end").metin(); };
    struct Durum {
        const char* komut;
        KomutArg arg;
    };
    for (const Durum& d : std::vector<Durum>{{"_ozel_telafi_ver", {}}, {"_telafi_kapsam", {"1", "secili"}}}) {
        SCOPED_TRACE(d.komut);
        n.is_->levhalar[0] = dizi;
        n._degisiklik();
        n.tv.secili = {1};
        const std::size_t cizim = metin(n.log_cizim).size(), sistem = metin(n.log_sistem).size();
        komut_calistir(n, d.komut, d.arg);
        y.pompala();
        ASSERT_TRUE(y.bekle([&] { return !n.log_bekliyor(); }, test::BEKLEME));
        EXPECT_NE(metin(n.log_cizim).substr(cizim - 1).find(neden), std::string::npos) << metin(n.log_cizim);
        EXPECT_EQ(metin(n.log_sistem).substr(sistem - 1).find(neden), std::string::npos);
    }
}

}  // namespace velmorak::nest::ornek
