// Entry points of the drawing editor, with a stand-in opener in place of the
// editor window.
#include "editor/editor_giris.h"

#include <gtest/gtest.h>

#include "core/dil.h"

#include "editor/editor_fikstur.h"

using namespace velmorak;
using namespace velmorak::editor_test;

namespace {

// Records what the editor would be opened with and answers like a window.
struct Sahte_pencere {
    // Empty until the installed opener is called, so a test can tell "no editor opened" from an
    // opening. Each further call overwrites it, and the checks see the latest opening only.
    std::optional<Editor_acilisi> acilis;
    Editor_sonucu cevap;
    Sahte_pencere() {
        // The opener is shared by the whole program and this lambda holds the address of the
        // object, so a `Sahte_pencere` has to stay in place until its destructor runs.
        editor_acici_ata([this](Editor_acilisi a) {
            acilis = std::move(a);
            return cevap;
        });
    }
    // Takes the opener out again. Left installed, it would point at a destroyed object when a
    // later test opens an editor.
    ~Sahte_pencere() { editor_acici_ata({}); }
};

// Runs the real analysis on items built in memory. `yol` serves as the drawing's name and path,
// while its content comes from `ogeler`.
std::shared_ptr<Analiz> dosya_analizi(const std::string& yol, Oge_listesi ogeler, Json ayar = Json()) {
    auto c = std::make_shared<const Cizim>(yol, nullptr, std::move(ogeler), Tur_sayimi{}, 1.0);
    return std::make_shared<Analiz>(analiz_et(c, ayar));
}

OgeRef oge(Nokta_listesi p, bool kapali, const std::string& katman) { return oge_yap(std::move(p), kapali, nullptr, katman); }

}  // namespace

TEST(EditorGiris, PencereYoksaAcikHata) {
    // An empty function removes the opener. The entry point must then throw `Hata` rather than
    // return as if the user had cancelled.
    editor_acici_ata({});
    EXPECT_THROW(yeni_cizim(".", Json()), Hata);
}

TEST(EditorGiris, TekCizim) {
    Sahte_pencere w;
    const Oge_listesi ogeler{oge({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, "0"), oge({{2, 2}, {5, 5}}, false, "MARK"),
                             oge({{0, -5}, {10, -5}}, false, "OLCU"), oge({}, false, "0")};
    const auto an = dosya_analizi("C:/isler/flans.dxf", ogeler);
    // A list that is present but empty counts as accepted, and only a missing one counts as
    // cancelled. That is why the result below is true although it holds no parts.
    w.cevap.parcalar = std::vector<ParcaRef>{};
    const auto r = analizden_duzenle(".nest", *an);
    ASSERT_TRUE(r);
    ASSERT_TRUE(w.acilis);
    EXPECT_EQ(w.acilis->ust, ".nest");
    const auto& m = w.acilis->model;
    EXPECT_EQ(m.ad, "flans.dxf");
    EXPECT_EQ(m.dosya, "C:/isler/flans.dxf");
    EXPECT_EQ(m.mod, "cizim");
    ASSERT_EQ(m.ogeler.size(), 3u);  // the dimension layer stays out, the empty item comes in
    EXPECT_EQ(m.ogeler[0].tur, "kes");
    EXPECT_TRUE(m.ogeler[0].kapali);
    EXPECT_EQ(m.ogeler[1].tur, "isaret");
    EXPECT_EQ(m.ogeler[0].renk, VARSAYILAN_RENK);
    EXPECT_EQ(m.ayar, an->ayarlar);

    // The user's layer mapping decides against the names.
    const auto elle = dosya_analizi("/a/b.dxf", ogeler, Json{{"katman_esleme", {{"MARK", "Kes"}, {"0", "Kesme"}}}});
    analizden_duzenle(".", *elle);
    ASSERT_EQ(w.acilis->model.ogeler.size(), 1u);
    EXPECT_EQ(w.acilis->model.ogeler[0].tur, "kes");
    EXPECT_EQ(w.acilis->model.ogeler[0].pts[0], (Nokta{2, 2}));

    // The window now answers without a list, as on cancel, and the caller must get an empty
    // result.
    w.cevap.parcalar.reset();
    EXPECT_FALSE(analizden_duzenle(".", *an));
}

TEST(EditorGiris, YeniCizim) {
    Sahte_pencere w;
    yeni_cizim(".", Json());
    EXPECT_EQ(w.acilis->model.ad, "yeni çizim");
    EXPECT_EQ(w.acilis->model.ayar, Json::object());
    EXPECT_TRUE(w.acilis->model.ogeler.empty());
    EXPECT_EQ(w.acilis->arac, "sec");
    // Only the object under nest / on_tanim reaches the model. A null there, or settings that are
    // an array, must give an empty object instead of an error.
    yeni_cizim(".", Json{{"nest", {{"on_tanim", {{"birlestirme_tol", 0.4}}}}}});
    EXPECT_EQ(w.acilis->model.ayar, (Json{{"birlestirme_tol", 0.4}}));
    yeni_cizim(".", Json{{"nest", {{"on_tanim", nullptr}}}});
    EXPECT_EQ(w.acilis->model.ayar, Json::object());
    yeni_cizim(".", Json::array({1, 2}));
    EXPECT_EQ(w.acilis->model.ayar, Json::object());
    // The name the program gives is made in the language shown: it reaches
    // the job, the PDF and the reports as it is.
    t_kur([](std::string_view m) { return m == "yeni çizim" ? std::string("new drawing") : std::string(m); });
    yeni_cizim(".", Json());
    // Put back before the check: the name was fixed when the drawing was opened, and later tests
    // expect the Turkish texts.
    t_kur({});
    EXPECT_EQ(w.acilis->model.ad, "new drawing");
}

TEST(EditorGiris, ParcaSayfasi) {
    Sahte_pencere w;
    auto p = _parca_olustur("flans", {{120, 40}, {220, 40}, {220, 90}, {120, 90}}, {{{130, 50}, {130, 60}, {140, 60}, {140, 50}}});
    const Json is{{"kerf", 0.2}, {"_malzeme_etiketi", "eski"}};
    // A part opening is answered with a shift, where a drawing opening is answered with a part
    // list.
    w.cevap.kaydir = Nokta{5, 3};
    const auto r = parca_duzenle(".", p, is, Json{{"hiz", 2.0}}, "DKP 2 mm");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (Nokta{5, 3}));
    const auto& a = *w.acilis;
    EXPECT_EQ(a.model.mod, "parca");
    EXPECT_EQ(a.model.parca, p);
    EXPECT_EQ(a.model.ad, "flans");
    EXPECT_EQ(a.model.ayar, Json::object());
    EXPECT_EQ(a.is_ayarlari["_malzeme_etiketi"], "DKP 2 mm");
    EXPECT_EQ(a.is_ayarlari["kerf"], 0.2);
    // The new label goes into the settings handed to the window, and the caller's own object keeps
    // the old one.
    EXPECT_EQ(is["_malzeme_etiketi"], "eski");
    EXPECT_EQ(a.teknoloji, (Json{{"hiz", 2.0}}));
    ASSERT_EQ(a.model.ogeler.size(), 2u);
    // The outline is moved to the origin: x 120..220 and y 40..90 become 0..100 and 0..50.
    EXPECT_EQ(cizim_geo::kutu({a.model.ogeler[0].pts}), (cizim_geo::Kutu{0, 0, 100, 50}));

    w.cevap.kaydir.reset();
    EXPECT_FALSE(parca_duzenle(".", p, is));
    // Unlike a new drawing, a part opening refuses null job settings, and a missing part as well.
    EXPECT_THROW(parca_duzenle(".", p, Json()), Hata);
    EXPECT_THROW(parca_duzenle(".", nullptr, is), Hata);
}

TEST(EditorGiris, HazirliktanDuzenle) {
    Sahte_pencere w;
    const auto a1 = dosya_analizi("/is/bir.dxf", {oge({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, "0")});
    const auto a2 = dosya_analizi("/is/iki.dxf", {oge({{0, 0}, {20, 0}, {20, 5}, {0, 5}}, true, "0")});
    w.cevap.parcalar = std::vector<ParcaRef>{};
    ASSERT_TRUE(analizlerden_duzenle(".", {a1, a2}));
    const auto& m = w.acilis->model;
    // With several files the name is their count, while `dosya` is the path of the first.
    EXPECT_EQ(m.ad, "2 dosya");
    EXPECT_EQ(m.dosya, "/is/bir.dxf");
    ASSERT_TRUE(m.gruplar);
    EXPECT_EQ(m.gruplar->size(), 2u);
    ASSERT_TRUE(m.hazir);
    ASSERT_TRUE(m.hazir->tanimlar);
    EXPECT_EQ(m.hazir->tanimlar->size(), 2u);
    EXPECT_TRUE(m.hazir->an);

    // The model made from that opening defines the prepared parts at once,
    // each with its own file, and takes the prepared check as its first one.
    Editor_modeli model(w.acilis->model);
    // Kept before the first definition so that the checks below compare the very same analysis
    // object, not merely an equal one.
    const AnalizRef hazir_an = model.hazir->an;
    model._ilk_tanim();
    ASSERT_EQ(model.tanimlar.size(), 2u);
    EXPECT_EQ(model.an, hazir_an);
    EXPECT_EQ(*model.tanimlar[0].dosya, "/is/bir.dxf");
    EXPECT_EQ(*model.tanimlar[1].dosya, "/is/iki.dxf");
    const auto parcalar = model.sonuc_parcalari();
    EXPECT_EQ(parcalar[1]->dosya, "/is/iki.dxf");
    model._analiz_yenile();
    EXPECT_NE(model.an, hazir_an);  // later refreshes check anew

    // Cleared so that a new opening would show. `m` refers into this value and must not be used
    // from here on. The answer still holds a list, so the false result below cannot come from a
    // cancel: the only line lies on a dimension layer, which leaves nothing to edit.
    w.acilis.reset();
    const auto bos = dosya_analizi("/is/olcu.dxf", {oge({{0, 0}, {1, 0}}, false, "DIM")});
    EXPECT_FALSE(analizlerden_duzenle(".", {bos}));
    EXPECT_FALSE(w.acilis);  // no editor opened
}
