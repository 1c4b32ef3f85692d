// The parameter screens' bindings on a real interpreter: the display factor
// of speeds, untouched fields leaving their stored values exactly, empty
// fields leaving the key as it was, a field that holds no number refusing the
// whole write, the change callback, and the
// general machine parameters tab writing back into the very profile.
#include "dialogs/parametre_arayuz.h"
#include "gui_ortak.h"

using namespace velmorak;
using namespace velmorak::dialogs;
using namespace velmorak::dialogs::test;

namespace {

class ParametreTest : public DiyalogTest {
protected:
    void SetUp() override {
        DiyalogTest::SetUp();
        if (IsSkipped()) return;
        y->cagir("toplevel", ".p");
    }
    void TearDown() override {
        if (y && y->var_mi(".p")) y->cagir("destroy", ".p");
        DiyalogTest::TearDown();
    }
};

}  // namespace

TEST_F(ParametreTest, FormBaglariVeDegisiklikBildirimi) {
    Json d{{"hiz", 250.0}, {"ince", 12.3456789}, {"buyuk", 2.5e6}, {"secim", 5}};
    int degisti = 0;
    {
        Form f(*y, [&] { ++degisti; });
        Form::AlanAyari hiz;
        hiz.carpan = 60;
        hiz.birim = "mm/min";
        auto h = f.alan(".p", 0, 0, "Hız:", d, "hiz", hiz);
        auto i = f.alan(".p", 1, 0, "İnce:", d, "ince");
        auto b = f.alan(".p", 2, 0, "Büyük:", d, "buyuk");
        auto e = f.alan(".p", 3, 0, "Eksik:", d, "eksik");
        auto [cb, cl] = f.secim(".p", 4, 0, "Seçim:", d, "secim", {"a", "b"});
        auto [tik, tv] = f.onay(".p", "Tik", d, "tik");
        EXPECT_EQ(degisti, 0);  // building the rows tells nothing
        EXPECT_EQ(h.kutu->get(), "15000");
        EXPECT_EQ(i.kutu->get(), "12,3457");
        EXPECT_EQ(b.kutu->get(), "2,5e+06");
        EXPECT_EQ(e.kutu->get(), "");
        EXPECT_EQ(y->cagir("set", y->cagir(cb, "cget", "-textvariable")).metin(), "5");
        giris_yaz(*y, h.kutu->giris(), "12000 mm/min");
        EXPECT_GT(degisti, 0);
        f.yaz();
        EXPECT_EQ(d["hiz"].get<double>(), 200.0);
        EXPECT_EQ(d["ince"].get<double>(), 12.3456789);  // untouched: not rounded to six digits
        EXPECT_EQ(d["buyuk"].get<double>(), 2.5e6);
        EXPECT_FALSE(d.contains("eksik"));  // empty: the key stays missing
        EXPECT_EQ(d["secim"], "5");          // a choice comes back as text
        EXPECT_EQ(d["tik"], false);
        // A box that holds no number refuses the whole write, naming the
        // first such box: nothing changes, not even a good box beside it.
        giris_yaz(*y, h.kutu->giris(), "15000 mm/s");  // not a known unit
        giris_yaz(*y, i.kutu->giris(), "nan");
        giris_yaz(*y, e.kutu->giris(), "0");
        EXPECT_EQ(f.denetle(), &f.baglar[0]);
        try {
            f.yaz();
            ADD_FAILURE() << "an unreadable box was written";
        } catch (const DegerHatasi& x) {
            EXPECT_EQ(std::string(x.what()), "Hız alanında geçersiz sayı: 15000 mm/s");
        }
        EXPECT_EQ(d["hiz"].get<double>(), 200.0);
        EXPECT_EQ(d["ince"].get<double>(), 12.3456789);
        EXPECT_FALSE(d.contains("eksik"));
        giris_yaz(*y, h.kutu->giris(), "12,5");
        EXPECT_THROW(f.yaz(), DegerHatasi);  // "nan" still holds none
        giris_yaz(*y, i.kutu->giris(), "");  // emptied: the key as it was
        EXPECT_EQ(f.denetle(), nullptr);
        f.yaz();
        EXPECT_EQ(d["ince"].get<double>(), 12.3456789);
        EXPECT_EQ(d["eksik"].get<double>(), 0.0);
        EXPECT_DOUBLE_EQ(d["hiz"].get<double>(), 12.5 / 60);
        f.yukle();
        EXPECT_EQ(h.kutu->get(), "12,5");
        (void)cl;
        (void)tik;
        (void)tv;
    }
    // A form made without a callback never calls one set later.
    Form g(*y);
    Json s{{"a", 1.0}};
    auto r = g.alan(".p", 5, 0, "A:", s, "a");
    int sonra = 0;
    g.degisti = [&] { ++sonra; };
    giris_yaz(*y, r.kutu->giris(), "2");
    EXPECT_EQ(sonra, 0);
}

TEST_F(ParametreTest, GenelParametrelerProfiliYazar) {
    Json m{{"hareket_hizi", 250.0}, {"cerceve_hizi", 150.0}, {"egri_hass", 0.05}, {"kose_hass", 0.123456789},
           {"odak_kademeli", true}, {"birim_hiz", "m/s"}, {"z_hizi", 7.0}, {"isaret_once", true}};
    GenelParametreler g(*y, ".p.g", m);
    y->cagir("pack", g.yol());
    const std::string hiz = alan_girisi(*y, g.yol(), "Hareket hızı:");
    EXPECT_EQ(y->cagir(hiz, "get").metin(), "15000");
    EXPECT_EQ(y->cagir(alan_girisi(*y, g.yol(), "Eğri hassasiyeti:"), "get").metin(), "0,05");
    const std::string odak = metinli(*y, g.yol(), "Odağı kademeli olarak kaydır");
    EXPECT_TRUE(y->cagir(odak, "instate", tk::liste("disabled")).mantik());
    EXPECT_TRUE(y->cagir(metinli(*y, g.yol(), "konumunu oku"), "instate", tk::liste("disabled")).mantik());
    giris_yaz(*y, hiz, "12000");
    y->cagir(metinli(*y, g.yol(), "Ayrı"), "invoke");
    Json& sonuc = g.yaz();
    EXPECT_EQ(&sonuc, &m);
    EXPECT_EQ(m["hareket_hizi"].get<double>(), 200.0);
    EXPECT_EQ(m["cerceve_hizi"].get<double>(), 150.0);
    EXPECT_EQ(m["kose_hass"].get<double>(), 0.123456789);
    EXPECT_EQ(m["odak_kademeli"], true);
    EXPECT_EQ(m["birim_hiz"], "m/s");
    EXPECT_EQ(m["xy_ayni"], false);
    EXPECT_EQ(m["z_hizi"], 7.0);
    EXPECT_EQ(m["isaret_once"], true);
    EXPECT_FALSE(m.contains("lazer_gucu"));  // shown empty, left missing
}
