// The drawing editor's ribbon as a person reads it: the tooltip of a button
// found by its label, and every label and tooltip checked in English.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_penceresi.h"
#include "ui/dil.h"
#include "ui/dil_denetim.h"
#include "ui/dil_ic.h"

namespace velmorak::editor_test {

// The ribbon button labelled `metin` as built; a failure when none is.
inline dialogs::SeritDugme* serit_dugmesi(EditorPenceresi& p, const std::string& metin) {
    for (const auto& d : p.serit->dugmeler)
        if (d->ilk_metin == metin) return d.get();
    ADD_FAILURE() << "no button " << metin;
    return nullptr;
}

// The group titles of the ribbon, left to right as built.
inline std::vector<std::string> serit_gruplari(EditorPenceresi& p) {
    std::vector<std::string> r;
    for (const auto& g : p.serit->gruplar) r.push_back(g.baslik);
    return r;
}

// The entries of a menu: their labels, "—" for a separator.
inline std::vector<std::string> menu_girisleri(tk::Yorumlayici& y, const std::string& menu) {
    std::vector<std::string> r;
    const std::string son = y.cagir(menu, "index", "end").metin();
    if (son == "none") return r;
    for (int i = 0; i <= std::stoi(son); ++i)
        r.push_back(y.cagir(menu, "type", i).metin() == "separator" ? "—" : y.cagir(menu, "entrycget", i, "-label").metin());
    return r;
}

// The tooltip of the ribbon button labelled `metin`; a failure when none is.
inline std::string serit_ipucu(EditorPenceresi& p, const std::string& metin) {
    const dialogs::SeritDugme* d = serit_dugmesi(p, metin);
    return d ? d->ipucu_metni() : std::string();
}

// Each (label, tooltip): the button's tooltip ends with it (a label the
// fitting hid comes first in the tooltip).
inline void ipuclari_bekle(EditorPenceresi& p, std::span<const std::pair<const char*, const char*>> tablo) {
    for (const auto& [metin, beklenen] : tablo) {
        const std::string m = serit_ipucu(p, metin);
        EXPECT_TRUE(m.ends_with(beklenen)) << metin << ": " << m;
    }
}

// In English no label or tooltip of the ribbon as built keeps Turkish;
// `ek` checks more while English is on.
inline void serit_ingilizce(EditorPenceresi& p, const std::function<void()>& ek = {}) {
    std::vector<std::string> metinler;
    for (const auto& d : p.serit->dugmeler) {
        metinler.push_back(d->ilk_metin);
        metinler.push_back(d->ipucu_metni());
    }
    dil::kur("en");
    struct Turkceye {
        ~Turkceye() { dil::detail::sifirla(); }
    } geri_don;
    for (const std::string& m : metinler)
        EXPECT_TRUE(dil::turkce_kalanlar(m, t(m)).empty()) << m << " -> " << t(m);
    if (ek) ek();
}

}  // namespace velmorak::editor_test
