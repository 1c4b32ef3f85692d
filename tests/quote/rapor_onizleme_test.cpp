// The PDF preview on a real interpreter: it opens a sample quote, fits the
// width at its first size, zooms in steps, follows the page under view,
// saves the bytes, reports a missing printer, renders only what is seen and
// goes away with its window.
#include "ortak/kutu_kaydi.h"
#include "quote/rapor_onizleme.h"
#include "ortak/bekleme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "../tk/tk_test_ortak.h"
#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"
#include "quote/pdf_dizgi.h"

namespace velmorak {
namespace {

using namespace std::chrono_literals;

// A PDF of `n` A4 pages, one paragraph each.
std::string ornek_pdf(int n) {
    std::vector<pdf::OgeP> h;
    for (int i = 0; i < n; ++i) {
        // The break goes before every page but the first, so three pages get two breaks and no
        // blank page trails at the end.
        if (i > 0) h.push_back(pdf::sayfa_sonu());
        h.push_back(pdf::paragraf("Sayfa metni " + std::to_string(i + 1), pdf::Stil{}));
    }
    return pdf::belge_olustur(h);
}

// Takes the place of the message box and the save dialog. The callbacks made by kutular() hold a
// pointer to this object, so it must stay alive, and at the same address, as long as a window can
// still call them.
struct Kayit {
    std::vector<std::string> mesajlar;
    std::string kaydet_yolu;
    quote::Kutular kutular() {
        quote::Kutular k;
        // The parent window is ignored and the answer is true at once, so no box blocks the test.
        k.mesaj = [this](const std::string&, const std::string& tur, const std::string& baslik,
                         const std::string& metin) { velmorak::test::kutuya_gelen({baslik, metin});
            // Kind, title and text become one string, so a single comparison checks all three.
            mesajlar.push_back(tur + "|" + baslik + "|" + metin);
            return true;
        };
        // The path is read when the save button is pressed, not when the window opens. A test can
        // therefore change kaydet_yolu between two saves in the same window.
        k.pdf_kaydet = [this](const std::string&, const std::string&, const std::string&) { return kaydet_yolu; };
        return k;
    }
};

class RaporOnizlemeTest : public tk::test::TkTest {};

// The steps build on each other: the message count grows from 1 to 3, and the width measured at
// the start serves for both fit checks. A new step that shows a message shifts the indexes after
// it.
TEST_F(RaporOnizlemeTest, AcarSigdirirYakinlastirirKaydederKapanir) {
    test::GeciciKlasor k;
    Kayit kayit;
    kayit.kaydet_yolu = (k / "kopya.pdf").string();
    const std::string bayt = ornek_pdf(3);
    OnizlemeSecenegi s;
    s.kutular = kayit.kutular();
    // With an empty printer list the print button ends in the error message checked below,
    // whatever printers the machine has.
    s.yazicilar = [] { return std::vector<Yazici>{}; };
    // A weak pointer watches the window object without keeping it alive. The inner block drops the
    // test's own strong reference, so a later expiry shows that nothing else still holds the
    // object.
    std::weak_ptr<RaporOnizleme> zayif;
    {
        auto o = RaporOnizleme::ac(*y, ".", bayt, "is_12_teklif.pdf", "Teklif", s);
        zayif = o;
        const std::string pen = o->pencere();
        EXPECT_EQ(y->cagir("wm", "title", pen).metin(), "Teklif — is_12_teklif.pdf");
        EXPECT_EQ(o->sayfa_sayisi(), 3);
        const std::string olcek = pen + ".arac.olcek", sayfa = pen + ".arac.sayfa";
        // The first usable size fits the width.
        ASSERT_TRUE(y->bekle([&] { return !y->cagir(olcek, "cget", "-text").metin().empty(); }, velmorak::test::BEKLEME));
        // Tk reports a width of 1 until a widget is laid out, so the width is read only after the
        // scale label has been filled.
        const double W = static_cast<double>(y->cagir("winfo", "width", o->tuval()).tam());
        // 595.2756 x 841.8898 is A4 in points: 210 / 25.4 * 72 = 595.2756.
        EXPECT_NEAR(o->olcek(), sigdir_olcegi(W, {{595.2756, 841.8898}}), 1e-3);
        EXPECT_EQ(y->cagir(sayfa, "cget", "-text").metin(), "Sayfa 1 / 3");
        // Only the pages in view are rendered.
        EXPECT_GE(o->tutulan_sayfa(), 1u);
        EXPECT_LE(o->tutulan_sayfa(), 2u);

        // Zoom in by the button and by the keys; the label follows.
        y->cagir(pen + ".arac.arti", "invoke");
        // The expected step is worked out from the measured width, because the fit scale depends
        // on the size the window really got.
        const auto adim = zoom_adimi(sigdir_olcegi(W, {{595.2756, 841.8898}}), 1);
        ASSERT_TRUE(adim);
        EXPECT_DOUBLE_EQ(o->olcek(), *adim);
        char b[16];
        // Three percent signs give one literal sign followed by the number, so a scale of 1.25
        // would read %125.
        std::snprintf(b, sizeof b, "%%%.0f", *adim * 100);
        EXPECT_EQ(y->cagir(olcek, "cget", "-text").metin(), b);
        // Tk sends generated key events to the focus window, so without the forced focus the
        // shortcut might not reach this one.
        y->cagir("focus", "-force", pen);
        y->cagir("event", "generate", pen, "<Control-minus>");
        y->pompala();
        EXPECT_LT(o->olcek(), *adim);
        y->cagir(pen + ".arac.sigdir", "invoke");
        EXPECT_NEAR(o->olcek(), sigdir_olcegi(W, {{595.2756, 841.8898}}), 1e-3);

        // Scrolled to the end, the label shows the last page.
        y->cagir(o->tuval(), "yview", "moveto", 1.0);
        // (Waited for in any language: the English run shows "Page 3 / 3".)
        y->bekle([&] {
            const std::string m = y->cagir(sayfa, "cget", "-text").metin();
            // The length test comes first because size() - 5 would wrap round on a shorter label
            // and make compare throw.
            return m.size() >= 5 && m.compare(m.size() - 5, 5, "3 / 3") == 0;
        }, velmorak::test::BEKLEME);
        // The result of the wait is not asserted; on a timeout this comparison fails and prints
        // the label as it stands.
        EXPECT_EQ(y->cagir(sayfa, "cget", "-text").metin(), "Sayfa 3 / 3");

        // Saving writes the bytes unchanged.
        y->cagir(pen + ".arac.kaydet", "invoke");
        EXPECT_EQ(test::oku(kayit.kaydet_yolu), bayt);
        ASSERT_EQ(kayit.mesajlar.size(), 1u);
        EXPECT_EQ(kayit.mesajlar[0], "bilgi|PDF|PDF kaydedildi:\n" + kayit.kaydet_yolu);
        // No print service: one message, nothing else.
        y->cagir(pen + ".arac.yazdir", "invoke");
        ASSERT_EQ(kayit.mesajlar.size(), 2u);
        EXPECT_EQ(kayit.mesajlar[1],
                  "hata|Yazdır|Yazdırılamadı:\nYazdır penceresi açılamadı (yazıcı bulunamadı). Bir yazıcı tanımlı mı?");
        // A folder that cannot take the file: the message names the file the
        // user chose, not its temporary name.
        kayit.kaydet_yolu = (std::filesystem::path(kayit.kaydet_yolu).parent_path() / "yok" / "x.pdf").string();
        y->cagir(pen + ".arac.kaydet", "invoke");
        ASSERT_EQ(kayit.mesajlar.size(), 3u);
        // rfind from position 0 is a test for a prefix. The text after the last colon is left
        // open, and the whole message is printed on failure.
        EXPECT_EQ(kayit.mesajlar[2].rfind("hata|PDF|Kaydedilemedi:\nDosya açılamadı '" + kayit.kaydet_yolu + "': ", 0), 0u)
            << kayit.mesajlar[2];
        // An empty cursor option means the default pointer, so the failed save must not leave
        // another one behind.
        EXPECT_EQ(y->cagir(pen, "cget", "-cursor").metin(), "");

        y->cagir("event", "generate", pen, "<Escape>");
        y->pompala();
        EXPECT_FALSE(y->var_mi(pen));
    }
    ASSERT_TRUE(y->bekle([&] { return zayif.expired(); }, velmorak::test::BEKLEME));
}

TEST_F(RaporOnizlemeTest, BozukBaytlarPencereAcmaz) {
    EXPECT_THROW(RaporOnizleme::ac(*y, ".", "bu bir pdf degil", "x.pdf"), Hata);
    // No child under the root means the refused document leaves no half-built window either.
    EXPECT_EQ(y->cagir("winfo", "children", ".").liste().size(), 0u);
}

TEST_F(RaporOnizlemeTest, YazdirilanSayfalarAraliktan) {
    OnizlemeSecenegi s;
    Kayit kayit;
    s.kutular = kayit.kutular();
    s.yazicilar = [] { return std::vector<Yazici>{{"ofis", "", true}}; };
    s.yazici_secici = [](tk::Yorumlayici&, const std::string&, const std::vector<Yazici>& l, int n) {
        EXPECT_EQ(n, 5);
        // The user's pages 2 to 3 count from one, while the printer gets indexes from zero, hence
        // {1, 2} below. The last value is the number of copies.
        return std::optional<YaziciSecimi>(YaziciSecimi{l.front().ad, 2, 3, 2});
    };
    std::vector<int> basilan;
    std::string ad;
    int kopyalar = 0;
    s.yazdirici = [&](const std::string& yazici, const poppler::document&, const std::vector<int>& sayfalar,
                      const std::string& belge, int kopya) {
        ad = yazici + "|" + belge;
        basilan = sayfalar;
        kopyalar = kopya;
    };
    auto o = RaporOnizleme::ac(*y, ".", ornek_pdf(5), "a.pdf", "Rapor", s);
    o->yazdir();
    EXPECT_EQ(basilan, (std::vector<int>{1, 2}));
    // The job is named after the file, not after the window title "Rapor".
    EXPECT_EQ(ad, "ofis|a.pdf");
    EXPECT_EQ(kopyalar, 2);
    EXPECT_TRUE(kayit.mesajlar.empty());
    // A range that holds no page is told, and nothing goes to the printer.
    o->kapat();
    y->pompala();
    s.yazici_secici = [](tk::Yorumlayici&, const std::string&, const std::vector<Yazici>& l, int) {
        // First page 4 and last page 2 leave an empty page list.
        return std::optional<YaziciSecimi>(YaziciSecimi{l.front().ad, 4, 2});
    };
    // Cleared so that a value from the first print cannot pass for one from the second; ad stays
    // empty only if the printer callback is not called.
    basilan.clear();
    ad.clear();
    o = RaporOnizleme::ac(*y, ".", ornek_pdf(5), "a.pdf", "Rapor", s);
    o->yazdir();
    EXPECT_TRUE(ad.empty());
    ASSERT_EQ(kayit.mesajlar.size(), 1u);
    EXPECT_NE(kayit.mesajlar[0].find("Yazdırılacak sayfa yok."), std::string::npos) << kayit.mesajlar[0];
    o->kapat();
    y->pompala();
}

TEST_F(RaporOnizlemeTest, SayfaOnbellegiSinirli) {
    Kayit kayit;
    OnizlemeSecenegi s;
    s.kutular = kayit.kutular();
    s.onbellek_bayt = 8u * 1024u * 1024u;  // two A4 pages at 100 %
    auto o = RaporOnizleme::ac(*y, ".", ornek_pdf(12), "uzun.pdf", "Rapor", s);
    ASSERT_TRUE(y->bekle([&] { return o->tutulan_sayfa() > 0; }, velmorak::test::BEKLEME));
    while (o->olcek() < 1.0 - 1e-9) o->yakinlas(1);
    while (o->olcek() > 1.0 + 1e-9) o->yakinlas(-1);
    // Adding 0.1 ten times gives slightly less than 1.0 in a double, so the loop makes eleven
    // stops and the last is practically the end of the document.
    for (double f = 0; f <= 1.0; f += 0.1) {
        y->cagir(o->tuval(), "yview", "moveto", f);
        y->pompala();
        // Checked at each stop, so pages left behind must be dropped during scrolling and not just
        // at the end.
        EXPECT_LE(o->tutulan_sayfa(), 2u);
        // The page under view is on the canvas as a picture.
        EXPECT_FALSE(y->cagir(o->tuval(), "find", "withtag", "all").liste().empty());
    }
    bool resim_var = false;
    // Any canvas item would satisfy the check in the loop; here at least one must really be an
    // image.
    for (const tk::Nesne& oge : y->cagir(o->tuval(), "find", "all").liste())
        if (y->cagir(o->tuval(), "type", oge).metin() == "image") resim_var = true;
    EXPECT_TRUE(resim_var);
    o->kapat();
    y->pompala();
}

TEST_F(RaporOnizlemeTest, YaziciPenceresiAralikDondurur) {
    // The dialog is modal: a timer answers it the way a person would.
    std::string uyari;
    std::vector<std::string> hatalar, beklenen;
    // yazici_sec returns only once the dialog is answered, so the answer has to be scheduled
    // before the call. The caller keeps the returned handle until then.
    auto yanitla = [&](bool iptal) {
        // iptal is captured by value because the timer fires after yanitla has returned; the
        // strings and lists belong to the test body and can be referenced.
        return y->sonra(100, [this, iptal, &uyari, &hatalar, &beklenen] {
            for (const std::string& w : y->cagir("winfo", "children", ".").metinler()) {
                // The dialog's full path is not known here, so it is looked up among the root's
                // children by its prefix.
                if (w.find(".yazdir") != 0) continue;
                if (iptal) {
                    y->cagir(w + ".c.b.iptal", "invoke");
                    return;
                }
                // The second printer is picked because the first is the one flagged in the list;
                // getting "ikinci" back proves that the choice counts.
                y->cagir(w + ".c.y", "set", "ikinci");
                y->cagir(w + ".c.ara", "invoke");
                // A count that is no whole number is named; the dialog stays
                // and the field keeps the text.
                const std::tuple<const char*, const char*, const char*> yanlislar[] = {
                    {".c.kopya", "2a", "Kopya sayısı alanında geçersiz sayı: 2a"},
                    {".c.kopya", "1,5", "Kopya sayısı alanında geçersiz sayı: 1,5"},
                    {".c.kopya", "", "Kopya sayısı alanında geçersiz sayı: "},
                    {".c.kopya", "-1", "Kopya sayısı alanında geçersiz sayı: -1"},
                    {".c.kopya", "nan", "Kopya sayısı alanında geçersiz sayı: nan"},
                    {".c.ilk", "1,5", "Sayfalar alanında geçersiz sayı: 1,5"},
                    {".c.ilk", "1 2", "Sayfalar alanında geçersiz sayı: 1 2"},
                    {".c.son", "3b", "Sayfalar alanında geçersiz sayı: 3b"}};
                // Each round spoils one field, presses OK and notes the warning with the text left
                // in the field. For "2a" the entry ends in ": 2a|2a".
                for (const auto& [alan, metin, satir] : yanlislar) {
                    y->cagir(w + alan, "set", metin);
                    y->cagir(w + ".c.b.tamam", "invoke");
                    // If the dialog accepted the value, its widgets are gone and reading them
                    // would fail, so the callback stops here.
                    if (!y->var_mi(w)) {
                        ADD_FAILURE() << "taken: " << metin;
                        return;
                    }
                    hatalar.push_back(y->cagir(w + ".c.uyari", "cget", "-text").metin() + "|" +
                                      y->cagir(w + alan, "get").metin());
                    beklenen.push_back(std::string(satir) + "|" + metin);
                    // All three fields go back to valid values, so the next round has a single
                    // wrong field and its warning can only be about that one.
                    y->cagir(w + ".c.kopya", "set", "1");
                    y->cagir(w + ".c.ilk", "set", "1");
                    y->cagir(w + ".c.son", "set", "5");
                }
                // A reversed range is told and the dialog stays.
                y->cagir(w + ".c.ilk", "set", "3");
                y->cagir(w + ".c.son", "set", "1");
                y->cagir(w + ".c.b.tamam", "invoke");
                uyari = y->cagir(w + ".c.uyari", "cget", "-text").metin();
                if (!y->var_mi(w)) return;
                y->cagir(w + ".c.ilk", "set", "2");
                // Page 9 is past the end of the five-page document; it is accepted and comes back
                // as 5.
                y->cagir(w + ".c.son", "set", "9");
                y->cagir(w + ".c.kopya", "set", "3");
                y->cagir(w + ".c.b.tamam", "invoke");
            }
        });
    };
    const std::vector<Yazici> yazicilar = {{"birinci", "", true}, {"ikinci", "", false}};
    auto z = yanitla(false);
    const auto secim = yazici_sec(*y, ".", yazicilar, 5);
    ASSERT_TRUE(secim);
    // The lists are compared once the dialog has closed, so one wrong warning does not cut the
    // script short and leave the dialog waiting.
    EXPECT_EQ(hatalar, beklenen);
    EXPECT_EQ(uyari, "Sayfa aralığı boş: ilk sayfa son sayfadan sonra geliyor.");
    EXPECT_EQ(secim->yazici, "ikinci");
    EXPECT_EQ(secim->ilk, 2);
    EXPECT_EQ(secim->son, 5);
    EXPECT_EQ(secim->kopya, 3);
    auto z2 = yanitla(true);
    EXPECT_FALSE(yazici_sec(*y, ".", yazicilar, 5));
    // No timer is set for this call, so the exception has to come without a dialog waiting for an
    // answer.
    EXPECT_THROW(yazici_sec(*y, ".", {}, 5), YaziciHatasi);
}

}  // namespace
}  // namespace velmorak
