// The result adjustment and manual nest windows opened on job settings and
// driven by events, and the schematic pictures' items.
#include "dialogs/yuva_diyaloglari.h"
#include "nest_test_ortak.h"

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

using YuvaPencereTest = NestDiyalogTest;

}  // namespace

// The handler given to diyalogda is set up before the window call, because sonucu_ayarla returns
// only after the window closes; the handler does the clicking and typing in between. This order
// holds for the other windows tested here too.
TEST_F(YuvaPencereTest, SonucuAyarlaKurallarVeSaklama) {
    // Just one key of the group is given; the other fields start from the defaults. The long
    // fraction has to come back digit for digit, so a field nobody typed in must not hand back a
    // shortened number.
    Json a{{"sonuc_ayarla", Json{{"maks_artik", 123.456789}}}};
    diyalogda([&](const std::string& d) {
        const std::string artik = alan_girisi(*y, d, "Ortalama için izin verilen en büyük artık:");
        const std::string aralik = alan_girisi(*y, d, "Parça aralığı:");
        const std::string mesafe = alan_girisi(*y, d, "En fazla mesafe:");
        EXPECT_EQ(durum(artik), "normal");
        EXPECT_EQ(durum(aralik), "disabled");
        EXPECT_EQ(durum(mesafe), "disabled");
        // Each click is followed at once by a look at the fields it governs. The remnant limit is
        // locked from here on, yet it is still part of the result: a disabled field keeps its
        // value.
        y->cagir(metinli(*y, d, "Tüm parçaları ortala"), "invoke");
        EXPECT_EQ(durum(artik), "disabled");
        y->cagir(metinli(*y, d, "Aralığı ayarla (Beta)"), "invoke");
        EXPECT_EQ(durum(aralik), "normal");
        EXPECT_EQ(durum(mesafe), "normal");
        yaz(aralik, "");  // an empty gap: none is stored, readers use 1.0
        y->cagir(metinli(*y, d, "Sonucu ayarla"), "invoke");
    });
    auto s = sonucu_ayarla(*y, ".ana", a);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"ortala", false},
                        {"maks_artik", 123.456789},
                        {"ic_ortala", true},
                        {"aralik_ayarla", true},
                        {"aralik", nullptr},
                        {"maks_mesafe", 50.0},
                        {"_dugme", "tamam"}}));
    // The empty gap is stored as null, not as 0 or as a missing key, and grup_degeri turns that
    // null into 1.0 when read. The pressed button goes to the caller only and is not saved in the
    // job.
    EXPECT_TRUE(a["sonuc_ayarla"]["aralik"].is_null());
    EXPECT_FALSE(a["sonuc_ayarla"].contains("_dugme"));
    EXPECT_EQ(grup_degeri(a, "sonuc_ayarla", "aralik"), 1.0);

    // Cancel: the group stays as completed at opening.
    Json b = Json::object();
    // Starting from an empty job shows that opening alone writes the completed group: after a
    // cancel nothing is returned, but the defaults are there.
    diyalogda([&](const std::string& d) { y->cagir(metinli(*y, d, "İptal"), "invoke"); });
    EXPECT_FALSE(sonucu_ayarla(*y, ".ana", b));
    EXPECT_EQ(b["sonuc_ayarla"], GRUP_VARSAYILAN()["sonuc_ayarla"]);
}

TEST_F(YuvaPencereTest, ElleYuvaYansitma) {
    // These are the job's flat keys with no "elle_yuva" group yet, so the 30 the window shows must
    // come from them.
    Json a{{"yapisma_mesafesi", 30.0}, {"donme_acisi", 10.0}, {"yapisma", true}};
    diyalogda([&](const std::string& d) {
        EXPECT_EQ(y->cagir(alan_girisi(*y, d, "Yapışma yarıçapı:"), "get").metin(), "30");
        yaz(alan_girisi(*y, d, "Döndürme açısı:"), "0");
        y->cagir(metinli(*y, d, "Otomatik yapış"), "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = elle_yuva_parametreleri(*y, ".ana", a);
    ASSERT_TRUE(s);
    // The group keeps the angle as typed, 0, while the flat key gets 1.0 in its place. The snap
    // switch, by contrast, is mirrored unchanged: one click turns true into false in both places.
    EXPECT_EQ(a["elle_yuva"]["donme_acisi"], 0.0);
    EXPECT_EQ(a["donme_acisi"], 1.0);
    EXPECT_EQ(a["yapisma_mesafesi"], 30.0);
    EXPECT_EQ(a["yapisma"], false);
    EXPECT_EQ(a["elle_yuva"]["oto_yapis"], false);

    // The group was completed by the first run, so here the whole job can be compared: a cancel
    // must change nothing at all.
    const Json once = a;
    diyalogda([&](const std::string& d) {
        // Key events go to the widget with the focus, so the window is given it by force before
        // Escape is generated; "-when now" handles the event before the call returns.
        y->cagir("focus", "-force", d);
        y->cagir("event", "generate", d, "<KeyPress>", "-keysym", "Escape", "-when", "now");
    });
    EXPECT_FALSE(elle_yuva_parametreleri(*y, ".ana", a));
    EXPECT_EQ(a, once);
}

TEST_F(YuvaPencereTest, SemalarinOgeleri) {
    y->cagir("canvas", ".ana.c", "-width", 170, "-height", 151);
    // Clears the canvas, draws one picture and counts its items of a type, and of a fill colour if
    // one is given. The type is tested first, so the colour is asked only of matching items. The
    // drawing stays on the canvas afterwards, which the coordinate check at the end relies on.
    auto say = [&](const Diyalog::CizFn& ciz, const std::string& tur, const std::string& renk = "") {
        y->cagir(".ana.c", "delete", "all");
        ciz(*y, ".ana.c", 170, 151);
        int n = 0;
        for (const auto& i : y->cagir(".ana.c", "find", "all").metinler())
            if (y->cagir(".ana.c", "type", i).metin() == tur &&
                (renk.empty() || y->cagir(".ana.c", "itemcget", i, "-fill").metin() == renk))
                ++n;
        return n;
    };
    EXPECT_EQ(say(_sema_dizi, "oval"), 14);
    // One direction draws two yellow lines and both directions draw four, so a lost or doubled
    // arrow shows in the count.
    EXPECT_EQ(say(_sema_yon("Yatay"), "line", SEMA_SARI), 2);
    EXPECT_EQ(say(_sema_yon("İkisi"), "line", SEMA_SARI), 4);
    EXPECT_EQ(say(_sema_dondur("Ayna"), "line", SEMA_SARI), 0);
    EXPECT_EQ(say(_sema_dondur("Ayna"), "rectangle"), 0);
    EXPECT_EQ(say(_sema_dondur("Döndürme yok"), "oval"), 0);
    EXPECT_EQ(say(_sema_dondur("180°"), "oval"), 2);
    // On an odd height the arrow lies on a half pixel.
    say(_sema_ortala, "line");
    // The third item drawn is the arrow, and its second coordinate is y. With a height of 151 the
    // middle is 75.5; a whole-number division would give 75.
    const auto okc = y->cagir(".ana.c", "coords", y->cagir(".ana.c", "find", "all").metinler()[2]).metinler();
    EXPECT_EQ(okc[1], "75.5");
}

TEST_F(YuvaPencereTest, DiziPencereleri) {
    // The three windows below share this job and its "dizi" group, so each starts from what the
    // one before stored. "Eski" has no description, which is why the label is empty at first.
    Json a{{"parca_araligi", 3.0}, {"dizi", Json{{"adet_modu", "Eski"}, {"bosluk", 2.5}}}};
    diyalogda([&](const std::string& d) {
        std::string aciklama;
        // The description has no text to be found by yet, so it is picked by its wrap width. The
        // class is tested first because asking a widget for an option it does not have raises an
        // error.
        for (const auto& w : torunlar(*y, d))
            if (y->cagir("winfo", "class", w).metin() == "Label" &&
                y->cagir(w, "cget", "-wraplength").metin() == "320")
                aciklama = w;
        ASSERT_FALSE(aciklama.empty());
        EXPECT_EQ(y->cagir(aciklama, "cget", "-text").metin(), "");
        y->cagir(metinli(*y, d, "Her seferinde sor"), "invoke");
        EXPECT_EQ(y->cagir(aciklama, "cget", "-text").metin(), "Her dizide hangi kipin kullanılacağı sorulur.");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = dizi_ayarlari(*y, ".ana", a);
    ASSERT_TRUE(s);
    // Only the window's own key and the button are returned; the gap of 2.5 already in the group
    // is left as it was.
    EXPECT_EQ(*s, (Json{{"adet_modu", "Sor"}, {"_dugme", "tamam"}}));
    EXPECT_EQ(a["dizi"]["adet_modu"], "Sor");
    EXPECT_EQ(a["dizi"]["bosluk"], 2.5);

    diyalogda([&](const std::string& d) {
        const std::string adim = alan_girisi(*y, d, "Adım uzunluğu:");
        EXPECT_EQ(durum(adim), "normal");
        const std::string stil = alan_girisi(*y, d, "Dizi stili:");
        // Setting a combobox from code does not send its selection event, so the event is
        // generated by hand; the step field is locked in response to it.
        y->cagir(stil, "set", "Parametrik");
        y->cagir("event", "generate", stil, "<<ComboboxSelected>>", "-when", "now");
        EXPECT_EQ(durum(adim), "disabled");
        EXPECT_EQ(y->cagir(metinli(*y, d, "Adım uzunluğu:"), "cget", "-foreground").metin(), "#9CA3AF");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    s = dizi_yuva(*y, ".ana", a);
    ASSERT_TRUE(s);
    // The gap comes from the group (2.5), not from the job's part gap of 3, and the locked step
    // still returns its 0.1.
    EXPECT_EQ(*s, (Json{{"stil", "Parametrik"}, {"bosluk", 2.5}, {"adim", 0.1}, {"_dugme", "tamam"}}));

    // The caller's gap is shown; rows beyond the cap are refused; 2,6 rows is 3.
    diyalogda([&](const std::string& d) {
        // The gap passed by the caller, 3, wins over the 2.5 stored in the group.
        EXPECT_EQ(y->cagir(alan_girisi(*y, d, "Boşluk:"), "get").metin(), "3");
        const std::string satir = alan_girisi(*y, d, "Satır:");
        yaz(satir, "99999999");
        // The answer to the message box is arranged before OK is pressed. The wait then makes sure
        // the refusal has been recorded before the field is corrected; the window stays open for
        // that.
        mesaji_yanitla(d);
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
        bekle([&] { return !mesajlar.empty(); });
        // The comma is read as a decimal sign, and 2.6 is rounded to 3 rows rather than cut to 2.
        yaz(satir, "2,6");
        y->cagir(metinli(*y, d, "Plakayı doldur (satır / sütun otomatik)"), "invoke");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    s = parametrik_dizi(*y, ".ana", a, a["parca_araligi"].get<double>());
    ASSERT_EQ(mesajlar.size(), 1u);
    EXPECT_EQ(mesajlar[0].rfind("Geçersiz sayı: 99999999", 0), 0u) << mesajlar[0];
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Json{{"satir", 3}, {"sutun", 3}, {"bosluk", 3.0}, {"yon", "Sağa / yukarı"}, {"doldur", true},
                        {"_dugme", "tamam"}}));
    EXPECT_EQ(a["dizi"]["bosluk"], 3.0);
    EXPECT_EQ(a["dizi"]["satir"], 3);

    diyalogda([&](const std::string& d) { y->cagir(metinli(*y, d, "İptal"), "invoke"); });
    // The 9.0 passed in is only shown: after a cancel the group still holds the 3.0 of the
    // confirmed run.
    EXPECT_FALSE(parametrik_dizi(*y, ".ana", a, 9.0));
    EXPECT_EQ(a["dizi"]["bosluk"], 3.0);
}

TEST_F(YuvaPencereTest, CoedgeDizisi) {
    Json a = Json::object();
    diyalogda([&](const std::string& d) {
        // Three fields start locked, each behind its own switch: the count behind the micro joint
        // box, the radius behind the lead-in type, the circle radius behind the small circle box.
        const std::string adet = alan_girisi(*y, d, "  Kenar başına:");
        const std::string r = alan_girisi(*y, d, "Yarıçap:"), dr = alan_girisi(*y, d, "Daire yarıçapı:");
        EXPECT_EQ(durum(adet), "disabled");
        EXPECT_EQ(y->cagir(metinli(*y, d, "  Kenar başına:"), "cget", "-foreground").metin(), "#9CA3AF");
        EXPECT_EQ(durum(r), "disabled");
        EXPECT_EQ(durum(dr), "disabled");
        y->cagir(metinli(*y, d, "Mikro bağlantı ekle"), "invoke");
        EXPECT_EQ(durum(adet), "normal");
        const std::string tip = alan_girisi(*y, d, "Tip:");
        y->cagir(tip, "set", "Düz+Yay");
        y->cagir("event", "generate", tip, "<<ComboboxSelected>>", "-when", "now");
        EXPECT_EQ(durum(r), "normal");
        y->cagir(metinli(*y, d, "Giriş başına küçük daire"), "invoke");
        EXPECT_EQ(durum(dr), "normal");
        y->cagir(metinli(*y, d, "180° döndür"), "invoke");
        y->cagir(metinli(*y, d, "Kısayol kullanırken sorma"), "invoke");
        yaz(alan_girisi(*y, d, "Satır:"), "5");
        y->cagir(metinli(*y, d, "Tamam"), "invoke");
    });
    auto s = coedge_dizi(*y, ".ana", a);
    ASSERT_TRUE(s);
    // The expected group is the defaults plus the six changes made above, so any other key the
    // window altered would fail the comparison.
    Json bek = GRUP_VARSAYILAN()["coedge_dizi"];
    bek["mikro"] = true;
    bek["giris_tipi"] = "Düz+Yay";
    bek["kucuk_daire"] = true;
    bek["dondur"] = "180°";
    bek["kisayol_sorma"] = true;
    bek["satir"] = 5;
    Json sonuc = *s;
    EXPECT_EQ(sonuc["_dugme"], "tamam");
    // The button is removed from a copy before counting. The loop only looks at the keys it
    // expects, so the size check is what catches an extra one.
    sonuc.erase("_dugme");
    for (const auto& [k, v] : bek.items()) EXPECT_EQ(sonuc[k], v) << k;
    EXPECT_EQ(sonuc.size(), 23u);
    EXPECT_EQ(a["coedge_dizi"], bek);
    EXPECT_EQ(coedge_plan_tipi(a["coedge_dizi"]["kesim_tipi"]), "C tipi");
}

TEST_F(YuvaPencereTest, OtomatikSiralama) {
    // These flat values all differ from what the confirmed run writes at the end. The cancelled
    // run must leave them alone, although opening still fills in the "oto_sira" group with plain
    // defaults.
    Json a{{"sira_yontemi", "Elle"}, {"baslangic", "Oran"}, {"delik_once", false}, {"izgara_boyutu", 123.0}};
    const Json once = a;
    diyalogda([&](const std::string& d) { y->cagir(metinli(*y, d, "İptal"), "invoke"); });
    EXPECT_FALSE(otomatik_siralama(*y, ".ana", a));
    for (const char* k : {"sira_yontemi", "baslangic", "delik_once", "izgara_boyutu"}) EXPECT_EQ(a[k], once[k]) << k;
    EXPECT_EQ(a["oto_sira"], GRUP_VARSAYILAN()["oto_sira"]);

    std::vector<std::string> alt;
    diyalogda([&](const std::string& d) {
        const std::string x = metinli(*y, d, "X yönü");
        EXPECT_EQ(durum(x), "normal");
        // Clicked twice on purpose: the first click locks the direction, the second restores it,
        // so sorting between parts is on again when the window is confirmed.
        y->cagir(metinli(*y, d, "Parçalar arası sıralama"), "invoke");
        EXPECT_EQ(durum(x), "disabled");
        y->cagir(metinli(*y, d, "Parçalar arası sıralama"), "invoke");
        EXPECT_EQ(durum(x), "normal");
        // The inside section has no direction and no grid line.
        int izgara = 0;
        // Widgets without a text option raise TkHatasi when asked for it; that is expected here
        // and they are simply not counted.
        for (const auto& w : torunlar(*y, d))
            try {
                if (y->cagir(w, "cget", "-text").metin() == "Otomatik başlangıç noktası") ++izgara;
            } catch (const TkHatasi&) {
            }
        EXPECT_EQ(izgara, 2);
        y->cagir(metinli(*y, d, "Izgara"), "invoke");
        // The grid sub-window: width 250 handed back on its OK.
        ic_ = y->sonra(0, [&, d] {
            const std::string s = son_diyalog(*y, d);
            if (s.empty()) return;
            alt.push_back(s);
            // The sub-window opens on the group's 300, not on the job's flat grid size of 123.
            EXPECT_EQ(y->cagir(alan_girisi(*y, s, "Genişlik:"), "get").metin(), "300");
            yaz(alan_girisi(*y, s, "Genişlik:"), "250");
            y->cagir(metinli(*y, s, "Tamam"), "invoke");
        });
        y->cagir(metinli(*y, d, "Ayarlar"), "invoke");
        y->cagir(metinli(*y, d, "Tümüne uygula"), "invoke");
    });
    auto s = otomatik_siralama(*y, ".ana", a);
    EXPECT_EQ(alt.size(), 1u);
    ASSERT_TRUE(s);
    EXPECT_EQ((*s)["_dugme"], "tumu");
    // The count includes the "_dugme" entry, which is in the returned values but not in the stored
    // group.
    EXPECT_EQ(s->size(), 35u);
    EXPECT_EQ(a["oto_sira"]["izgara_gen"], 250.0);
    EXPECT_EQ(a["oto_sira"]["izgara"], true);
    EXPECT_FALSE(a["oto_sira"].contains("_dugme"));
    // Confirming overwrites all four flat keys from the group: the grid switch becomes the method
    // "Izgara (S)", the width 250 becomes the grid size, and "Oran" and false give way to the
    // group's defaults.
    EXPECT_EQ(a["sira_yontemi"], "Izgara (S)");
    EXPECT_EQ(a["izgara_boyutu"], 250.0);
    EXPECT_EQ(a["baslangic"], "En yakın");
    EXPECT_EQ(a["delik_once"], true);
}
