// Editor lines and tables, the check of editor lines, part records, the
// automatic, filtered and single-part definition and the preparation of
// several drawings.
#include "editor/cizim_editoru.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <thread>
#include <numbers>

#include "core/dil.h"
#include "editor/editor_fikstur.h"
#include "parts/cizim_oku.h"
#include "ortak/veri.h"

using namespace velmorak;
using namespace velmorak::editor_test;

namespace {

// Gives the hand-filled Analiz objects below a drawing without entities, so the problems and open
// chains they hold are exactly the ones a test pushes in.
std::shared_ptr<const Cizim> bos_cizim() { return std::make_shared<const Cizim>("x", nullptr, Oge_listesi{}, Tur_sayimi{}, 1.0); }

// Wraps bare points as an open chain and leaves the record's second member empty, so the tests
// using it depend on the points alone.
CizgiRef zincir(Nokta_listesi p) { return std::make_shared<const Cizgi_kaydi>(Cizgi_kaydi{std::move(p), {}}); }

// Runs the real check on entities built in memory; nothing is opened at yol. The path still
// matters, because drawing, group and part names are derived from its last component.
std::shared_ptr<const Analiz> dosya_analizi(const std::string& yol, Oge_listesi ogeler, Json ayar = Json()) {
    auto c = std::make_shared<const Cizim>(yol, nullptr, std::move(ogeler), Tur_sayimi{}, 1.0);
    return std::make_shared<const Analiz>(analiz_et(c, ayar));
}

// The layer is the argument that decides most here: the preparation turns an entity on "MARK" into
// an isaret line and drops those on "DIM" and "TEXT".
OgeRef oge(Nokta_listesi p, bool kapali, const std::string& katman) { return oge_yap(std::move(p), kapali, nullptr, katman); }

}  // namespace

// ------------------------------------------------------------ editor line

TEST(EOge, KimlikVeKopya) {
    const EOge a({{0, 0}, {1, 1}}, false);
    const EOge b({{2, 2}}, true, "isaret", 4);
    // Ids are handed out one after another from a shared counter, so the exact comparisons in this
    // test hold only while no other EOge is created between these lines.
    EXPECT_EQ(b.id, a.id + 1);
    EXPECT_EQ(a.tur, "kes");
    EXPECT_EQ(a.renk, VARSAYILAN_RENK);

    // A plain copy keeps the id and takes none from the counter, but owns its points: adding a
    // third one to k leaves a with two.
    EOge k = a.kopya();
    EXPECT_EQ(k.id, a.id);
    k.pts.push_back({5, 5});
    EXPECT_EQ(a.pts.size(), 2u);
    // With true the copy becomes a line of its own and draws one new id, while kind and colour are
    // carried over. If a has id n, then b is n+1, y is n+2 and the next line made is n+3.
    const EOge y = b.kopya(true);
    EXPECT_EQ(y.id, b.id + 1);
    EXPECT_EQ(y.tur, "isaret");
    EXPECT_EQ(y.renk, 4);
    const EOge sonraki({}, false);
    EXPECT_EQ(sonraki.id, y.id + 1);

    // A line without points yields an all-zero box instead of failing, and a single point yields a
    // box of no size at that point.
    EXPECT_EQ(sonraki.kutu(), (cizim_geo::Kutu{0, 0, 0, 0}));
    EXPECT_EQ(b.kutu(), (cizim_geo::Kutu{2, 2, 2, 2}));
    EXPECT_EQ(kare(1, 2, 5, 7).kutu(), (cizim_geo::Kutu{1, 2, 5, 7}));
}

// Two threads create 5000 lines each at the same time. If the counter ever gave one number twice,
// the set would hold fewer than 10000 ids.
TEST(EOge, KimliklerIsParcacigindaTekil) {
    std::vector<long> a, b;
    std::thread t([&] {
        for (int i = 0; i < 5000; ++i) a.push_back(EOge({}, false).id);
    });
    for (int i = 0; i < 5000; ++i) b.push_back(EOge({}, false).id);
    // The join has to come before a is read, since the other thread is still appending to it until
    // then.
    t.join();
    std::set<long> hepsi(a.begin(), a.end());
    hepsi.insert(b.begin(), b.end());
    EXPECT_EQ(hepsi.size(), 10000u);
}

TEST(EOge, Tablolar) {
    EXPECT_EQ(katman_adi("kes"), "KES");
    EXPECT_EQ(katman_adi("arka"), "ARKA");
    // A kind missing from the table falls back to the cutting layer, so such a line is still cut
    // rather than lost.
    EXPECT_EQ(katman_adi("baska"), "KES");
    // The palette index wraps in both directions over 15 entries: 15 gives entry 0, 16 gives entry
    // 1 and -1 gives entry 14. A plain C++ remainder would stay at -1 and read before the table.
    EXPECT_EQ(palet_rengi(15), RENKLER[0]);
    EXPECT_EQ(palet_rengi(-1), RENKLER[14]);
    EXPECT_EQ(cizgi_rengi(EOge({}, false, "kes", 16)), RENKLER[1]);
    // The kinds tabaka, isaret and arka have fixed colours; the colour index 3 given here has no
    // effect. Only the cutting line above takes its colour from the palette.
    EXPECT_EQ(cizgi_rengi(EOge({}, false, "tabaka", 3)), TABAKA_RENK);
    EXPECT_EQ(cizgi_rengi(EOge({}, false, "isaret")), ISARET_RENK);
    EXPECT_EQ(cizgi_rengi(EOge({}, false, "arka")), ARKA_RENK);

    const EOge_listesi secili{kare(0, 0, 1, 1), cizgi(0, 0, 5, 5)};
    // The clipboard is state shared by the whole process. Filling it stores copies with new ids,
    // so later edits or deletion of the selected lines cannot reach them.
    pano_doldur(secili);
    ASSERT_EQ(_PANO().size(), 2u);
    EXPECT_NE(_PANO()[0].id, secili[0].id);
    EXPECT_EQ(_PANO()[1].pts, secili[1].pts);
    // Copying an empty selection keeps the previous clipboard content instead of wiping it.
    pano_doldur({});
    EXPECT_EQ(_PANO().size(), 2u);
    // Pasting copies once more, again with new ids, so the same content can be pasted repeatedly
    // without two lines sharing an id.
    const EOge_listesi yapisan = pano_ogeleri();
    ASSERT_EQ(yapisan.size(), 2u);
    EXPECT_GT(yapisan[0].id, _PANO()[1].id);
    EXPECT_EQ(yapisan[0].pts, secili[0].pts);
    EXPECT_EQ(pano_ogeleri()[1].pts, secili[1].pts);  // the clipboard stays

    // The scale is 1.0 while no source is set, and also when the source throws, so drawing code
    // gets a usable factor in either case.
    EXPECT_EQ(_K(), 1.0);
    olcek_kaynagi_ata([] { return 1.5; });
    EXPECT_EQ(_K(), 1.5);
    olcek_kaynagi_ata([]() -> double { throw std::runtime_error("yok"); });
    EXPECT_EQ(_K(), 1.0);
    // Takes the throwing source out again; it is global and would otherwise stay in place for
    // tests that run later in this process.
    olcek_kaynagi_ata({});
}

// ------------------------------------------------------- lines to analysis

TEST(EditorAnalizi, Ayarlar) {
    // Mixes three sorts of keys: settings the editor overrides whatever is asked, one it passes
    // through (birlestirme_tol) and one it does not know.
    const Json a = _analiz_ayari({{"daire_tani", true},
                                  {"puruzsuz", true},
                                  {"metin_egri", true},
                                  {"kucuk_kontur_islem", "Sil"},
                                  {"katman_esleme", {{"X", "Kes"}}},
                                  {"birlestirme_tol", 0.5},
                                  {"bilinmeyen", 1}});
    // Forced off although the caller asked for true. The editor's lines have to come back from the
    // check as they were drawn, and small contours are likewise left alone instead of deleted.
    EXPECT_EQ(a["daire_tani"], false);
    EXPECT_EQ(a["puruzsuz"], false);
    EXPECT_EQ(a["metin_egri"], false);
    EXPECT_EQ(a["kucuk_kontur_islem"], "Bırak");
    EXPECT_EQ(a["dis_yon"], "Otomatik");
    // The caller's own layer mapping is replaced as a whole. The keys are the names katman_adi
    // gives, so a line's kind travels through the check as a layer name and is turned into a role
    // here.
    EXPECT_EQ(a["katman_esleme"],
              (Json{{"KES", "Kes"}, {"ISARET", "İşaretle"}, {"TABAKA", "Tabaka"}, {"ARKA", "Kesme"}}));
    EXPECT_EQ(a["birlestirme_tol"], 0.5);
    EXPECT_FALSE(a.contains("bilinmeyen"));
    // Together with the check above, this shows that the result has as many keys as the defaults:
    // unknown ones are dropped and missing ones filled in, even from a null Json.
    EXPECT_EQ(a.size(), VARSAYILAN_AYARLAR.size());
    EXPECT_EQ(_analiz_ayari(Json())["birlestirme_tol"], 0.2);
}

TEST(EditorAnalizi, CizgiEslemesi) {
    // No lines still give an analysis object with empty lists, so callers can read its fields
    // without testing for null.
    const auto bos = analiz({}, Json());
    EXPECT_TRUE(bos->cizim->ogeler.empty());
    EXPECT_TRUE(bos->_esleme.empty());
    EXPECT_TRUE(bos->konturlar.empty());

    // The first two squares are identical on purpose. The mapping is keyed by the address of the
    // entity, not by its geometry, so each duplicate still leads back to its own editor line.
    const EOge_listesi l{kare(0, 0, 10, 10), kare(0, 0, 10, 10), cizgi(0, 20, 5, 20, "arka"),
                         cizgi(0, 30, 5, 30, "baska")};
    const auto an = analiz(l, Json());
    ASSERT_EQ(an->cizim->ogeler.size(), 4u);
    EXPECT_EQ(an->cizim->yol, "çizim");
    EXPECT_EQ(an->cizim->ogeler[2]->katman, "ARKA");
    EXPECT_EQ(an->cizim->ogeler[3]->katman, "KES");
    EXPECT_EQ(an->_esleme.at(an->cizim->ogeler[0].get()), l[0].id);
    EXPECT_EQ(an->_esleme.at(an->cizim->ogeler[1].get()), l[1].id);
    EXPECT_NE(&an->cizim->ogeler[0]->pts, &l[0].pts);
    EXPECT_EQ(an->cizim->ogeler[0]->pts, l[0].pts);
}

// ------------------------------------------------------------ part records

TEST(ParcaKaydi, KonturlardanParca) {
    // The outline runs clockwise and the hole counter-clockwise, the reverse of what a part
    // stores. Both are moved by the lower left corner (120, 40) and turned round: the last outline
    // point (220, 40) becomes the first, (100, 0).
    const Nokta_listesi saat_yonu{{120, 40}, {120, 90}, {220, 90}, {220, 40}};
    const Nokta_listesi delik_ccw{{130, 50}, {140, 50}, {140, 60}, {130, 60}};
    const Nokta_listesi duz{{130, 70}, {140, 70}, {150, 70}};
    const auto p = _parca_olustur("kapak", saat_yonu, {delik_ccw, duz}, {}, {{{100, 45}, {110, 45}}});
    EXPECT_EQ(p->ofset, (Nokta{120, 40}));
    EXPECT_EQ(parca_konumu(*p), (Nokta{120, 40}));
    EXPECT_EQ(p->dis, (Nokta_listesi{{100, 0}, {100, 50}, {0, 50}, {0, 0}}));
    EXPECT_EQ(p->delikler[0], (Nokta_listesi{{10, 20}, {20, 20}, {20, 10}, {10, 10}}));
    EXPECT_EQ(p->delikler[1], (Nokta_listesi{{10, 30}, {20, 30}, {30, 30}}));  // zero area: order kept
    // Marking lines move by the outline's offset, not by their own box, and may lie outside the
    // part: (100, 45) minus (120, 40) is (-20, 5).
    EXPECT_EQ((*p->isaretleme)[0][0], (Nokta{-20, 5}));
    // A part built here has a tabaka list that is present but empty, which differs from an absent
    // one; the isaretleme and tabaka members are optional, and readers have to handle both.
    EXPECT_TRUE(p->tabaka->empty());
    EXPECT_TRUE(p->acik_cizgiler.empty());
    EXPECT_EQ(p->dosya, "");
    EXPECT_TRUE(p->varliklar.empty());
    EXPECT_EQ(p->adet, 1);
    EXPECT_TRUE(*p->cizgi_ile_yaz);
    EXPECT_TRUE(*p->duzenlendi);
    EXPECT_EQ(*p->birim_carpani, 1.0);
    EXPECT_DOUBLE_EQ(p->genislik, 100.0);
    // Without outline points there is no corner to measure from, so the call throws Hata instead
    // of returning an empty part.
    EXPECT_THROW(_parca_olustur("x", {}, {}), Hata);
}

TEST(ParcaKaydi, ParcadanCizgiler) {
    auto p = _parca_olustur("p", {{0, 0}, {50, 0}, {50, 50}, {0, 50}}, {{{10, 10}, {10, 20}, {20, 20}, {20, 10}}},
                            {{{30, 30}, {40, 40}}});
    // Part records carry marking lines as plain point lists without a closed flag. Closure is
    // shown by repeating the first point at the end, which is what this circle does.
    Nokta_listesi daire_tekrarli = cizim_geo::daire({35, 10}, 3);
    daire_tekrarli.push_back(daire_tekrarli.front());
    p->isaretleme = std::vector<Nokta_listesi>{daire_tekrarli, {{1, 1}, {2, 2}, {1, 1}}, {{5, 5}, {6, 5}, {6, 6}, {5, 5.00001}}};
    p->tabaka = std::vector<Nokta_listesi>{{{1, 40}, {9, 40}}};
    // The order is fixed: outline, holes, open lines, marking lines, sheet lines, here 1 + 1 + 1 +
    // 3 + 1 = 7. The indices below rely on it.
    const EOge_listesi l = parca_ogeleri(*p);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_TRUE(l[0].kapali && l[1].kapali && !l[2].kapali);
    EXPECT_EQ(l[0].tur, "kes");
    EXPECT_EQ(l[2].tur, "kes");
    EXPECT_EQ(l[3].tur, "isaret");
    EXPECT_TRUE(l[3].kapali);
    // Once the line is marked closed the repeated end point is dropped; keeping it would leave a
    // side of zero length.
    EXPECT_EQ(l[3].pts.size(), daire_tekrarli.size() - 1);
    EXPECT_FALSE(l[4].kapali);  // three points are not enough to close
    EXPECT_EQ(l[4].pts.size(), 3u);
    EXPECT_FALSE(l[5].kapali);  // ends 0.00001 apart
    EXPECT_EQ(l[6].tur, "tabaka");
    EXPECT_EQ(l[0].renk, VARSAYILAN_RENK);

    // With both optional lists absent, only the outline, the hole and the open cut line remain.
    p->isaretleme.reset();
    p->tabaka.reset();
    EXPECT_EQ(parca_ogeleri(*p).size(), 3u);
}

// --------------------------------------------------------- part definition

TEST(OtomatikTanim, ParcalarVeUyeler) {
    const EOge plaka = kare(0, 0, 100, 60);
    const EOge d1 = daire(20, 30, 5), d2 = daire(70, 30, 8);
    const EOge yazi = cizgi(40, 10, 60, 10, "isaret");
    const EOge kucuk = kare(150, 0, 170, 20);
    const EOge arka = cizgi(-50, -50, -40, -50, "arka");
    const EOge_listesi l{plaka, d1, d2, yazi, kucuk, arka};

    // The base name is taken from a path with backslashes, whatever the platform's own separator
    // is. As two parts are found, each gets a running number; the line of kind arka belongs to
    // neither.
    const Otomatik_tanim t = parcalari_tanimla(l, Json(), std::string("Otomatik"), "C:\\isler\\kapak.dxf");
    ASSERT_EQ(t.sonuc.size(), 2u);
    EXPECT_EQ(t.sonuc[0].parca->ad, "kapak-1");
    EXPECT_EQ(t.sonuc[1].parca->ad, "kapak-2");
    EXPECT_EQ(t.sonuc[0].uyeler, idler({&plaka, &d1, &d2, &yazi}));
    EXPECT_EQ(t.sonuc[1].uyeler, idler({&kucuk}));
    EXPECT_EQ(t.sonuc[1].konum, (Nokta{150, 0}));
    EXPECT_EQ(t.sonuc[0].parca->delikler.size(), 2u);
    EXPECT_EQ(t.an->cizim->yol, "C:\\isler\\kapak.dxf");

    // A single part takes the base name without a number, and without a path that name is "parça".
    const Otomatik_tanim tek = parcalari_tanimla({kucuk}, Json());
    ASSERT_EQ(tek.sonuc.size(), 1u);
    EXPECT_EQ(tek.sonuc[0].parca->ad, "parça");

    EXPECT_TRUE(parcalari_tanimla({}, Json()).sonuc.empty());
    // Even when nothing can be defined the analysis is returned, so the caller can still show why.
    EXPECT_TRUE(parcalari_tanimla({cizgi(0, 0, 10, 0)}, Json()).an);
}

// Membership is decided by one point per line, the one half way along its length, with a small
// margin around the outline: 0.4 outside still counts, 0.5 does not. The ends play no part, so a
// line may stick out on both sides and belong.
TEST(OtomatikTanim, UyelikOrtaNoktayla) {
    const Nokta_listesi dis{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Durum {
        EOge o;
        bool uye;
    };
    const Durum durumlar[] = {
        {cizgi(0, 0, 10, 0), true},                        // on the outline
        {cizgi(10.4, 2, 10.4, 8), true},                   // 0.4 outside
        {cizgi(10.5, 2, 10.5, 8), false},                  // 0.5 outside
        {cizgi(5, 5, 30, 5), false},                       // midpoint (17.5, 5) outside
        {cizgi(-12, 5, 18, 5), true},                      // crosses, midpoint inside
        {EOge({{5, 5}, {5, 5}}, false), true},             // zero length: its first point
        {EOge({{12, 12}}, false), false},
        {EOge(cizim_geo::daire({12, 5}, 3), true), true},  // half way round: (9, 5), not the centre
        {EOge({}, false), false},
    };
    for (const auto& d : durumlar) EXPECT_EQ(_uyeleri_bul({d.o}, dis).count(d.o.id) > 0, d.uye) << d.o.id;
}

TEST(OtomatikTanim, TemizParcalar) {
    const Nokta_listesi dis{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto p = std::make_shared<Parca>("p", "", dis, std::vector<Nokta_listesi>{}, std::vector<Nokta_listesi>{},
                                           std::vector<VarlikRef>{}, Nokta{0, 0});
    // The outline spans 0..10 in its own coordinates and is placed at (100, 100), so it covers
    // 100..110 on both axes of the drawing. All positions in the tables below refer to that placed
    // square.
    const std::vector<Tanim_adayi> sonuc{{p, {1}, {100, 100}}};
    auto sorunlu = [&](std::optional<Nokta> konum, const std::string& seviye) {
        Analiz an(bos_cizim(), Json::object());
        an.sorunlar.push_back({seviye, "tur", "mesaj", konum});
        return temiz_parcalar(sonuc, an).size() == 1;
    };
    struct Durum {
        std::optional<Nokta> konum;
        std::string seviye;
        bool kalir;
    };
    // Problems of level uyari or hata rule a part out when they lie within a margin of it: 0.5
    // beyond the edge counts, 1 does not. Level bilgi and problems without a position never do.
    const Durum durumlar[] = {
        {Nokta{105, 105}, "uyari", false}, {Nokta{110.5, 105}, "uyari", false}, {Nokta{111, 105}, "uyari", true},
        {Nokta{110.8, 110.8}, "hata", true}, {Nokta{110, 105}, "hata", false},  {Nokta{105, 105}, "bilgi", true},
        {std::nullopt, "hata", true},
    };
    for (const auto& d : durumlar) EXPECT_EQ(sorunlu(d.konum, d.seviye), d.kalir);

    auto zincirli = [&](Nokta_listesi c) {
        Analiz an(bos_cizim(), Json::object());
        an.aciklar.push_back(zincir(std::move(c)));
        return temiz_parcalar(sonuc, an).size() == 1;
    };
    // Middle means the middle entry of the point list. Half the length of this chain would be at
    // (125, 125), outside the square, and the part would wrongly be kept.
    EXPECT_FALSE(zincirli({{50, 50}, {105, 105}, {200, 200}}));  // middle point inside
    EXPECT_TRUE(zincirli({{50, 105}, {60, 105}, {70, 105}, {200, 105}}));  // crosses between the tested points
    EXPECT_TRUE(zincirli({}));

    // A part with a marking line is held back even though the analysis is free of problems, so it
    // is left to be defined by hand.
    auto isaretli = std::make_shared<Parca>(*p);
    isaretli->isaretleme = std::vector<Nokta_listesi>{{{1, 1}, {2, 2}}};
    EXPECT_TRUE(temiz_parcalar({{isaretli, {1}, {0, 0}}}, Analiz(bos_cizim(), Json::object())).empty());
    EXPECT_TRUE(temiz_parcalar({}, Analiz(bos_cizim(), Json::object())).empty());

    // From a real check: the part holding an open line is left undefined.
    const EOge_listesi l{kare(0, 0, 50, 50), cizgi(10, 10, 30, 10), kare(100, 0, 120, 20)};
    const auto t = parcalari_tanimla(l, Json());
    const auto temiz = temiz_parcalar(t.sonuc, *t.an);
    ASSERT_EQ(temiz.size(), 1u);
    EXPECT_EQ(temiz[0].konum, (Nokta{100, 0}));
}

TEST(TekParca, ParcaYaDaNeden) {
    // Only open lines.
    auto r = tek_parca({cizgi(0, 0, 10, 0), cizgi(0, 5, 10, 5)}, Json());
    // The result carries either a part or a message saying why there is none. Both sides are
    // checked in this test because the message is shown to the user word for word.
    EXPECT_FALSE(r.parca);
    EXPECT_EQ(r.mesaj, "Seçimde kapalı kontur yok (önce açık çizgileri kapatın / birleştirin).");

    r = tek_parca({daire(50, 40, 10)}, Json(), "yuvarlak");
    ASSERT_TRUE(r.parca);
    EXPECT_EQ(r.parca->ad, "yuvarlak");
    EXPECT_TRUE(r.parca->delikler.empty());
    // The position is the lower left corner of the box: centre (50, 40) less the radius 10 gives
    // (40, 30). The y tolerance is wider because the circle is made of chords and its lowest
    // vertex may sit slightly above the true bottom.
    EXPECT_NEAR(parca_konumu(*r.parca).x, 40, 1e-9);
    EXPECT_NEAR(parca_konumu(*r.parca).y, 30, 0.01);

    r = tek_parca({kare(0, 0, 100, 50), daire(20, 25, 5), daire(70, 25, 8)}, Json());
    ASSERT_TRUE(r.parca);
    EXPECT_EQ(r.parca->delikler.size(), 2u);

    // One of two equal squares is taken as the outline and the other is counted as lying outside
    // it, hence 1 and not 2.
    r = tek_parca({kare(0, 0, 10, 10), kare(20, 0, 30, 10)}, Json());
    EXPECT_EQ(r.mesaj, "1 kapalı kontur dış hattın dışında — tek parça olamaz (her biri ayrı parça).");

    // An outline open by 0.3 mm around two holes: the larger hole becomes the
    // outline and the gap is reported.
    const EOge_listesi acik_dis{EOge({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0.3}}, false),
                                daire(30, 50, 15), daire(75, 50, 5)};
    // The 0.3 gap exceeds the default joining tolerance of 0.2, so the outer line stays open. The
    // smaller circle then lies outside the larger one, yet the gap message wins over the one about
    // contours outside, since it names the real cause.
    r = tek_parca(acik_dis, Json());
    EXPECT_EQ(r.mesaj,
              "Dış hat kapalı değil: 1 açık çizgi, uçları arasında en büyük boşluk 0,30 mm (birleştirme toleransı "
              "0,2 mm). Çizimde uçları birleştirin, içe aktarırken birleştirme toleransını 1 mm yapın ya da "
              "\"Zorla kapat\" kullanın.");

    // Marking lines go with the part by their first point (0.5 mm margin).
    r = tek_parca({kare(0, 0, 40, 40), cizgi(40.3, 5, 20, 5, "isaret"), cizgi(40.6, 20, 20, 20, "isaret")}, Json());
    ASSERT_TRUE(r.parca);
    ASSERT_EQ(r.parca->isaretleme->size(), 1u);
    // Identifies the surviving line: the one starting at x = 40.3 is within 0.5 of the edge at 40,
    // the one at 40.6 is not, although both end inside the part.
    EXPECT_DOUBLE_EQ((*r.parca->isaretleme)[0][0].y, 5.0);

    // An open cut line inside the part comes before everything else.
    r = tek_parca({kare(0, 0, 40, 40), cizgi(10, 10, 30, 10), kare(60, 0, 70, 10)}, Json());
    EXPECT_EQ(r.mesaj, "Parçanın içinde kesim türünde 1 kapanmayan çizgi var. İşaretleme / tabaka yapın, kapatın "
                       "ya da silin.");
}

// The measured value is a pair, the number of open chains and the largest gap left between their
// ends, or nothing when the chains do not form an almost closed outline.
TEST(TekParca, AcikHatBoslugu) {
    auto olc = [](std::vector<Nokta_listesi> zincirler) {
        Analiz an(bos_cizim(), Json::object());
        for (auto& z : zincirler) an.aciklar.push_back(zincir(std::move(z)));
        return _acik_hat_boslugu(an);
    };
    EXPECT_FALSE(olc({}));
    // The two chains meet in two places, 0.4 apart near (100, 50) and 1.2 apart near (0, 0). The
    // larger one is reported, because a tolerance must cover it to close the outline.
    auto r = olc({{{0, 0}, {100, 0}, {100, 50}}, {{100.4, 50}, {0, 50}, {0, 1.2}}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 2);
    EXPECT_NEAR(r->second, 1.2, 1e-12);
    r = olc({{{0, 0}, {50, 0}, {50, 50}, {0, 3}}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, 1);
    EXPECT_DOUBLE_EQ(r->second, 3.0);
    // A gap of exactly 10 is still reported and 10.001 is not. Beyond that the ends are not taken
    // as belonging together.
    EXPECT_TRUE(olc({{{0, 0}, {50, 0}, {50, 50}, {0, 10}}}));
    EXPECT_FALSE(olc({{{0, 0}, {50, 0}, {50, 50}, {0, 10.001}}}));
    EXPECT_FALSE(olc({{{0, 0}}}));
}

TEST(Birlestirme, AynaGoruntusuAyriKalir) {
    auto parca = [](const Nokta_listesi& dis, std::vector<Nokta_listesi> delikler = {}) {
        return _parca_olustur("p", dis, delikler);
    };
    const auto a = parca(l_sekli()), b = parca(l_ayna()), c = parca(cizim_geo::tasi(l_sekli(), 40, 7));
    // The signature covers box, area and hole count, which a mirror image shares. Equal signatures
    // therefore only make two parts candidates; ayni_parca has to compare the geometry before they
    // may be merged.
    EXPECT_EQ(imza(*a), imza(*b));
    EXPECT_FALSE(ayni_parca(*a, *b, TEMEL_TOLERANS));
    // The copy moved by (40, 7) matches, since a part stores its outline relative to its own
    // corner.
    EXPECT_TRUE(ayni_parca(*a, *c, TEMEL_TOLERANS));
    // Another start point and direction of the same outline still matches.
    Nokta_listesi ters = l_sekli();
    std::rotate(ters.begin(), ters.begin() + 2, ters.end());
    EXPECT_TRUE(ayni_parca(*a, *parca(ters), TEMEL_TOLERANS));
    // Same box, area and hole count, holes in other places.
    const Nokta_listesi plaka{{0, 0}, {60, 0}, {60, 30}, {0, 30}};
    const auto h1 = parca(plaka, {cizim_geo::daire({15, 15}, 5)});
    const auto h2 = parca(plaka, {cizim_geo::daire({45, 15}, 5)});
    // Moving the hole from x = 15 to x = 45 changes none of the figures in the signature, so again
    // only the full comparison tells the plates apart.
    EXPECT_EQ(imza(*h1), imza(*h2));
    EXPECT_FALSE(ayni_parca(*h1, *h2, TEMEL_TOLERANS));
    // Widths of 10.004 and 10.006 give 10.0 and 10.01.
    EXPECT_NE(imza(*parca({{0, 0}, {10.004, 0}, {10.004, 5}, {0, 5}})),
              imza(*parca({{0, 0}, {10.006, 0}, {10.006, 5}, {0, 5}})));
}

// ------------------------------------------------ preparation of drawings

TEST(Hazirlik, DosyaAdi) {
    struct Durum {
        const char* yol;
        const char* ad;
    };
    // Both kinds of slash and a drive colon end the folder part, and only the last extension is
    // removed. A leading dot does not start an extension, and a path with nothing after its last
    // slash falls back to "parça".
    const Durum durumlar[] = {{"C:\\işler\\kapak.dxf", "kapak"}, {"/a/b/arşiv.tar.gz", "arşiv.tar"},
                              {".dxf", ".dxf"},                {"", "parça"},
                              {"/a/b/", "parça"},              {"C:kapak.dxf", "kapak"},
                              {"flans", "flans"}};
    for (const auto& d : durumlar) EXPECT_EQ(dosya_taban_adi(d.yol), d.ad) << d.yol;
}

TEST(Hazirlik, DosyalarYanYana) {
    const auto a1 = dosya_analizi("/is/bir.dxf", {oge({{100, 50}, {300, 50}, {300, 150}, {100, 150}}, true, "0"),
                                                  oge({{150, 80}, {160, 80}, {160, 90}, {150, 90}}, true, "0")});
    // This drawing has only dimension and text layers, so none of its entities becomes an editor
    // line.
    const auto a2 = dosya_analizi("/is/olcu.dxf", {oge({{0, 0}, {10, 0}}, false, "DIM"), oge({{0, 0}, {1, 1}}, false, "TEXT")});
    const auto a3 = dosya_analizi("/is/uc.v2.dxf", {oge({{-20, 0}, {80, 0}, {80, 40}, {-20, 40}}, true, "0"),
                                                   oge({{0, 10}, {10, 20}}, false, "MARK"), oge({}, false, "0")});
    std::vector<std::tuple<int, int, std::string>> raporlar;
    const auto h = analizlerden_hazirla({a1, a2, a3}, Json(),
                                        [&](int i, int n, const std::string& ad) { raporlar.emplace_back(i, n, ad); });
    ASSERT_TRUE(h);
    // Progress is reported before each file with its index, including the one that yields nothing,
    // and once more with index equal to the count for the joint analysis.
    EXPECT_EQ(raporlar, (std::vector<std::tuple<int, int, std::string>>{
                            {0, 3, "bir"}, {1, 3, "olcu"}, {2, 3, "uc.v2"}, {3, 3, "analiz"}}));
    ASSERT_EQ(h->gruplar.size(), 2u);
    // The session name counts the drawings that contributed lines, not the three passed in.
    EXPECT_EQ(h->ad, "2 dosya");
    EXPECT_EQ(h->dosya, "/is/bir.dxf");
    EXPECT_EQ(h->gruplar[1].ad, "uc.v2");
    EXPECT_EQ(h->gruplar[1].yol, "/is/uc.v2.dxf");
    // Two lines come from the first drawing, none from the second and two from the third, whose
    // entity without points is dropped.
    ASSERT_EQ(h->ogeler.size(), 4u);
    // Each drawing is moved so that its box starts at zero: (100, 50) becomes (0, 0). The first
    // one is 200 wide, so the next starts at 200 + 50 = 250.
    EXPECT_EQ(h->ogeler[0].pts[0], (Nokta{0, 0}));
    EXPECT_EQ(h->ogeler[2].pts[0], (Nokta{250, 0}));  // 50 right of the first drawing's right edge
    EXPECT_EQ(h->ogeler[3].tur, "isaret");
    EXPECT_EQ(h->gruplar[1].idler, (std::vector<long>{h->ogeler[2].id, h->ogeler[3].id}));
    // Sound parts only: the first file's plate; the third carries a marking line.
    ASSERT_EQ(h->tanimlar.size(), 1u);
    EXPECT_EQ(h->tanimlar[0].yol, "/is/bir.dxf");
    EXPECT_EQ(h->tanimlar[0].parca->ad, "bir");
    EXPECT_EQ(h->tanimlar[0].uyeler, (Kimlikler{h->ogeler[0].id, h->ogeler[1].id}));
    ASSERT_TRUE(h->an);
    EXPECT_EQ(h->an->_esleme.size(), 4u);

    // The session's name is made in the language shown when it is made
    // (the parts made in it are named after it, "2 files-1"…).
    t_kur([](std::string_view m) { return m == "{0} dosya" ? std::string("{0} {0|file|files}") : std::string(m); });
    const auto ingilizce = analizlerden_hazirla({a1, a2, a3}, Json());
    // The translation is removed before the assertions, because a failing ASSERT leaves the
    // function at once and would keep it active for later tests.
    t_kur({});
    ASSERT_TRUE(ingilizce);
    EXPECT_EQ(ingilizce->ad, "2 files");
    EXPECT_EQ(ingilizce->gruplar[1].ad, "uc.v2");

    const auto tek = analizlerden_hazirla({a1});
    EXPECT_EQ(tek->ad, "bir");
    EXPECT_FALSE(analizlerden_hazirla({}));
    // Nothing is returned both for an empty list and for drawings that leave no usable line, so
    // callers have one case to handle.
    EXPECT_FALSE(analizlerden_hazirla({a2}));

    // A layer mapped by hand decides against its name.
    const auto elle = dosya_analizi("/is/e.dxf",
                                    {oge({{0, 0}, {10, 0}}, false, "DIM"), oge({{0, 5}, {10, 5}}, false, "0")},
                                    Json{{"katman_esleme", {{"DIM", "Kes"}, {"0", "Kesme"}}}});
    // By name alone DIM would be dropped and 0 kept. The mapping reverses both, which leaves one
    // line.
    const auto he = analizlerden_hazirla({elle});
    ASSERT_EQ(he->ogeler.size(), 1u);
    EXPECT_EQ(he->ogeler[0].pts[1], (Nokta{10, 0}));

    // An exception thrown by the progress callback passes through to the caller, which lets it
    // stop a long preparation.
    EXPECT_THROW(analizlerden_hazirla({a1}, Json(), [](int, int, const std::string&) { throw Hata("dur"); }), Hata);
}

// Automatic definition on the sample drawings finds the parts the drawing
// check finds on the file itself, with the editor's check settings.
TEST(OtomatikTanim, OrnekCizimlerdeKontrolleAyniParcalar) {
    const std::filesystem::path d = test::dxf_ornekleri();
    std::error_code hk;
    ASSERT_TRUE(std::filesystem::is_directory(d, hk)) << "örnek çizimler yok: " << d;
    std::vector<std::filesystem::path> dosyalar;
    for (const auto& g : std::filesystem::directory_iterator(d)) {
        const std::string u = g.path().extension().string();
        if (u == ".dxf" || u == ".DXF") dosyalar.push_back(g.path());
    }
    // The order of directory iteration is unspecified; sorting makes runs and their failure output
    // repeatable.
    std::sort(dosyalar.begin(), dosyalar.end());
    int karsilastirilan = 0, parca_sayisi = 0;
    for (const auto& yol : dosyalar) {
        std::shared_ptr<const Cizim> c;
        try {
            c = std::make_shared<const Cizim>(cizim_oku(yol.string()));
        } catch (const std::exception&) {
            // Samples that cannot be read are passed over here; the lower bounds at the end keep
            // the test from succeeding when too many are skipped.
            continue;
        }
        // The reference: the check on the file with the editor's settings, the
        // file's own layer roles kept (the editor turns them into kinds).
        Json ayar = _analiz_ayari(Json());
        ayar.erase("katman_esleme");
        Analiz ref = analiz_et(c, ayar);
        const auto ref_parcalar = ref.parcalar();
        const EOge_listesi ogeler = [&] {
            EOge_listesi r;
            // Entities whose layer has no kind are left out; the rest become editor lines, with
            // the layer reduced to its kind.
            for (const OgeRef& o : c->ogeler)
                if (auto tur = katman_turu(Json::object(), o->katman)) r.emplace_back(o->pts, o->kapali, *tur);
            return r;
        }();
        const Otomatik_tanim t = parcalari_tanimla(ogeler, Json(), std::string("Otomatik"), c->yol);
        ++karsilastirilan;
        // Has to be an ASSERT: the loop below indexes both lists, and it also expects the parts in
        // the same order.
        ASSERT_EQ(t.sonuc.size(), ref_parcalar->size()) << yol;
        for (std::size_t i = 0; i < t.sonuc.size(); ++i) {
            const Parca& a = *t.sonuc[i].parca;
            const Parca& b = *(*ref_parcalar)[i];
            EXPECT_EQ(a.ad, b.ad) << yol;
            EXPECT_NEAR(a.genislik, b.genislik, 1e-9) << yol << " " << i;
            EXPECT_NEAR(a.yukseklik, b.yukseklik, 1e-9) << yol << " " << i;
            EXPECT_NEAR(a.alan, b.alan, 1e-6) << yol << " " << i;
            EXPECT_EQ(a.delikler.size(), b.delikler.size()) << yol << " " << i;
            // The file's part keeps its offset in drawing units.
            EXPECT_NEAR(t.sonuc[i].konum.x, b.ofset.x * c->birim, 1e-6 * (1 + std::abs(b.ofset.x))) << yol << " " << i;
            // The tolerance grows with the offset, as rounding errors do: at 100000 it is about
            // 0.1, while the added 1 keeps it at 1e-6 near zero.
            EXPECT_NEAR(t.sonuc[i].konum.y, b.ofset.y * c->birim, 1e-6 * (1 + std::abs(b.ofset.y))) << yol << " " << i;
            EXPECT_FALSE(t.sonuc[i].uyeler.empty());
            ++parca_sayisi;
        }
    }
    EXPECT_GT(karsilastirilan, 20);
    EXPECT_GT(parca_sayisi, 20);
}

// Kernel results go back into editor lines and through the check unchanged
// in meaning: a split circle, joined sides, a filleted corner and the two
// pieces of a split inward offset all come back as the parts they draw.
TEST(OtomatikTanim, CekirdekSonuclariGidisDonus) {
    namespace cg = cizim_geo;
    const Nokta_listesi cember = cg::daire({50, 50}, 20);
    const auto bolunmus = cg::bol(cember, true, 30.0);
    // Cutting a ring in one place does not divide it: one piece remains, running all the way
    // round, and the check has to recover the full disc from it.
    ASSERT_EQ(bolunmus.size(), 1u);
    const EOge acik(bolunmus[0].pts, bolunmus[0].kapali);
    auto r = tek_parca({acik}, Json());
    ASSERT_TRUE(r.parca) << r.mesaj;
    EXPECT_NEAR(r.parca->alan, std::abs(cg::alan(cember)), 1e-6);

    // The second side is drawn from (10, 10) to (10, 0), against the others, so joining has to
    // reverse it to form the square.
    const auto zincir = cg::birlestir({{{0, 0}, {10, 0}}, {{10, 10}, {10, 0}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}}, 0.5);
    ASSERT_EQ(zincir.size(), 1u);
    r = tek_parca({EOge(zincir[0].pts, zincir[0].kapali)}, Json());
    ASSERT_TRUE(r.parca);
    EXPECT_DOUBLE_EQ(r.parca->alan, 100.0);

    const auto yuvarlak = cg::filet({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true, 0, 5);
    r = tek_parca({EOge(*yuvarlak, true)}, Json());
    ASSERT_TRUE(r.parca);
    EXPECT_NEAR(r.parca->alan, 400 - 25 + 25 * std::numbers::pi / 4, 0.3);  // chords within 0.05 mm
    // The check must neither drop nor add points on the rounded corner, which it might if
    // smoothing or circle recognition were on.
    EXPECT_EQ(r.parca->dis.size(), yuvarlak->size());

    const Nokta_listesi boyun{{0, 0}, {10, 0}, {10, 4}, {12, 4}, {12, 1}, {20, 1}, {20, 9},
                              {12, 9}, {12, 6}, {10, 6}, {10, 10}, {0, 10}};
    EOge_listesi parcalar;
    // Moving inward by 1.5 from both sides uses up 3, more than the neck's height of 2, so it
    // vanishes. The 10 by 10 square shrinks to 7 by 7 = 49 and the 8 by 8 block to 5 by 5 = 25.
    for (const auto& p : cg::ofset(boyun, -1.5)) parcalar.emplace_back(p, true);
    const auto t = parcalari_tanimla(parcalar, Json());
    ASSERT_EQ(t.sonuc.size(), 2u);
    EXPECT_DOUBLE_EQ(t.sonuc[0].parca->alan, 49.0);
    EXPECT_DOUBLE_EQ(t.sonuc[1].parca->alan, 25.0);

    // Trimming a circle between the crossings of a chord leaves an open arc,
    // which the check reports as an open line and no part.
    const cg::Cizgi_listesi kiris{{{{20, 51}, {80, 51}}, false}};
    const auto kes = cg::kesisim_parametreleri(cember, true, kiris);
    ASSERT_EQ(kes.size(), 2u);
    // The point (50, 75) picks the piece to remove, the upper arc nearest to it. What stays is the
    // lower arc, so the top of its box is the chord's height of 51.
    const auto kalan = cg::klip(cember, true, kes, cg::en_yakin(cember, true, {50, 75}).s);
    ASSERT_EQ(kalan.size(), 1u);
    EXPECT_LT(cg::kutu({kalan[0].pts})[3], 51.0 + 1e-9);
    // The chord cut to the circle closes the arc into a segment of the disc.
    const auto kes2 = cg::kesisim_parametreleri(kiris[0].pts, false, {{cember, true}});
    // The roles are swapped: these parameters run along the chord. The stretch between them is the
    // part inside the circle, whose ends meet those of the arc.
    ASSERT_EQ(kes2.size(), 2u);
    const EOge_listesi l{EOge(kalan[0].pts, false), EOge(cg::alt_yol(kiris[0].pts, false, kes2[0], kes2[1]), false)};
    const auto an = analiz(l, Json());
    // The two open lines must join into one contour with nothing left open, which works only if
    // both cuts give the same crossing points within the joining tolerance.
    EXPECT_EQ(an->konturlar.size(), 1u);
    EXPECT_TRUE(an->aciklar.empty());
}
