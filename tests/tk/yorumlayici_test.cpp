// The interpreter owner's mechanics: calls and their errors, command
// lifetimes, timers, bound variables, images, cross-thread posting and the
// error hook.
#include "tk_test_ortak.h"

#include "core/errors.h"
#include "ortak/bekleme.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velmorak::tk::test {
namespace {

using namespace std::chrono_literals;

// Each argument reaches Tcl as one word, whatever its type, and the result stays a Nesne until a
// caller asks for text, number, list or truth value.
TEST_F(TkTest, CagriSonuclariVeTclHatalari) {
    EXPECT_EQ(y->cagir("expr", "6*7").tam(), 42);
    EXPECT_DOUBLE_EQ(y->cagir("expr", 1.5, "+", 2).ondalik(), 3.5);
    // These four letters take eight bytes in UTF-8, so a length of 4 shows that Tcl got characters
    // and not raw bytes.
    EXPECT_EQ(y->cagir("string", "length", std::string("çğış")).tam(), 4);
    // The space in "a b" and the lone "{" would break a command pasted together as text; three
    // elements coming back show that each value was quoted or passed whole.
    std::vector<Nesne> l = y->cagir("list", "a b", 3, liste("x", "{")).liste();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].metin(), "a b");
    EXPECT_EQ(l[1].tam(), 3);
    EXPECT_EQ(l[2].metinler(), (std::vector<std::string>{"x", "{"}));
    EXPECT_TRUE(y->cagir("string", "is", "true", "yes").mantik());
    EXPECT_EQ(y->cagir("encoding", "system").metin(), "utf-8");

    struct Durum {
        const char* betik;
        const char* metin;
    };
    // Three sources of failure: an unknown command, an error the script raises itself and an
    // option the widget refuses. The comparison is exact, so what() must hold Tcl's message with
    // nothing added.
    for (Durum d : {Durum{"olmayan_komut 1", "invalid command name \"olmayan_komut\""},
                    Durum{"error {kendi metnim}", "kendi metnim"},
                    Durum{"ttk::button .b -olmayan 1", "unknown option \"-olmayan\""}}) {
        try {
            y->betik(d.betik);
            ADD_FAILURE() << d.betik;
        } catch (const TkHatasi& e) {
            EXPECT_EQ(std::string(e.what()), d.metin);
            EXPECT_STREQ(e.tur(), "TkHatasi");
        }
    }
    try {
        y->cagir("label", ".l", "-width", "geniş");
        ADD_FAILURE();
    } catch (const TkHatasi& e) {
        // Only a part of the message is looked for here, so text around Tcl's own words would not
        // fail the test.
        EXPECT_NE(std::string(e.what()).find("expected integer but got \"geniş\""), std::string::npos) << e.what();
    }
    // Tk destroys a widget whose creation options are refused, so the name must be free again.
    EXPECT_FALSE(y->var_mi(".l"));
    // A failed call leaves the interpreter usable.
    EXPECT_EQ(y->cagir("set", "::v", "a").metin(), "a");

    // Failed conversions throw the same type as failed commands: "abc" is no integer, and "{a" is
    // no list because its brace never closes.
    EXPECT_THROW(Nesne::metinden("abc").tam(), TkHatasi);
    EXPECT_THROW(Nesne::metinden("{a").liste(), TkHatasi);
    // A default-made Nesne counts as the empty string, so it can be passed on like any other
    // value.
    EXPECT_EQ(y->cagir("string", "length", Nesne()).tam(), 0);
    // A null pointer is refused with an exception and does not turn into empty text, unlike the
    // empty Nesne above.
    const char* bos = nullptr;
    EXPECT_THROW(y->cagir("set", "::v", bos), TkHatasi);
}

TEST_F(TkTest, KomutlarinOmru) {
    // Declared outside the callback on purpose: the argument is kept here and must still be
    // readable after the call has returned.
    Nesne gelen;
    // With an empty name the command gets a generated one, read back through ad(). The callback's
    // return value becomes the Tcl result, so two arguments give 2.
    Komut k = y->komut("", [&](const Argumanlar& a) {
        gelen = a.nesne(0);
        return a.size();
    });
    EXPECT_EQ(y->cagir(k, "[exec touch x]", "ikinci").tam(), 2);
    EXPECT_EQ(gelen.metin(), "[exec touch x]");
    std::string ad = k.ad();
    EXPECT_TRUE(komut_var(ad));
    k.sil();
    EXPECT_FALSE(komut_var(ad));

    // Deleted from Tcl first: the handle notices and its end does nothing.
    Komut adli = y->komut("::ozel_komut", [] { return std::string("tamam"); });
    EXPECT_EQ(y->cagir("::ozel_komut").metin(), "tamam");
    // Renaming a command to the empty string is how Tcl deletes it.
    y->cagir("rename", "::ozel_komut", "");
    EXPECT_FALSE(adli.canli());

    // A callback tied to a widget goes with the widget.
    y->cagir("ttk::frame", ".f");
    Nesne onek = y->geri_cagri(".f", [] {});
    // geri_cagri returns a command prefix as a list; its first element is the name of the command.
    std::string geri_ad = onek.liste().at(0).metin();
    EXPECT_TRUE(komut_var(geri_ad));
    y->cagir("destroy", ".f");
    EXPECT_FALSE(komut_var(geri_ad));
    // Named before the call that creates it: still goes with it.
    Nesne dugme_onek = y->geri_cagri(".b", [] {});
    y->cagir("ttk::button", ".b", "-command", dugme_onek);
    geri_ad = dugme_onek.liste().at(0).metin();
    y->cagir("destroy", ".b");
    EXPECT_FALSE(komut_var(geri_ad));

    // Rebinding a sequence replaces the command behind it.
    y->cagir("canvas", ".c");
    // Counts the commands whose names match this pattern. The checks below compare against an
    // earlier count, so commands that were already there do not matter.
    auto sayi = [&] { return y->cagir("info", "commands", "::velmorak::o*").liste().size(); };
    y->bagla(".c", "<Button-1>", [](Olay&) {});
    std::size_t once = sayi();
    for (int i = 0; i < 5; ++i) y->bagla(".c", "<Button-1>", [](Olay&) {});
    EXPECT_EQ(sayi(), once);
    // The last argument adds the binding instead of replacing the earlier one, so both commands
    // stay and the count grows by one.
    y->bagla(".c", "<Button-1>", [](Olay&) {}, true);
    EXPECT_EQ(sayi(), once + 1);

    // The interpreter goes first: the handles become empty.
    Komut kalan = y->komut("", [] {});
    // The delay of 100 seconds makes sure the timer is still waiting when the interpreter goes.
    Zamanlayici z = y->sonra(100000, [] {});
    auto d = y->degisken<std::string>("x");
    // The handles are still in scope here, so their destructors run later without an interpreter
    // and must cope with that too.
    y.reset();
    EXPECT_FALSE(kalan.canli());
    EXPECT_FALSE(z.bekliyor());
    // A dead command or timer can answer false, but a variable has no value left to give, so
    // reading it throws.
    EXPECT_THROW(d.al(), TkHatasi);
}

TEST_F(TkTest, SonraBostaVeIptal) {
    std::vector<std::string> olanlar;
    Zamanlayici a = y->sonra(10, [&] { olanlar.push_back("a"); });
    Zamanlayici b = y->sonra(20, [&] { olanlar.push_back("b"); });
    Zamanlayici c = y->bosta([&] { olanlar.push_back("bosta"); });
    Zamanlayici iptal_bosta = y->bosta([&] { olanlar.push_back("iptal-bosta"); });
    { Zamanlayici kapsam = y->sonra(5, [&] { olanlar.push_back("kapsam"); }); }
    // birak detaches the timer from its handle. Without it the temporary would end with this
    // statement and cancel the timer, as happens to "kapsam" above.
    y->sonra(15, [&] { olanlar.push_back("birakilan"); }).birak();
    b.iptal();
    iptal_bosta.iptal();
    EXPECT_TRUE(a.bekliyor());
    EXPECT_FALSE(b.bekliyor());
    // Three callbacks are expected: "a", "birakilan" and "bosta".
    ASSERT_TRUE(y->bekle([&] { return olanlar.size() >= 3; }, velmorak::test::BEKLEME));
    // The condition never holds, so the loop simply runs on for 50 ms. That is past the due times
    // of the cancelled timers (5 and 20 ms), so one that survived would show up in the list.
    y->bekle([] { return false; }, 50ms);
    // Whether the idle callback runs before a due timer depends on load;
    // timers keep their due order.
    std::vector<std::string> zamanlilar;
    for (const auto& o : olanlar)
        if (o != "bosta") zamanlilar.push_back(o);
    EXPECT_EQ(zamanlilar, (std::vector<std::string>{"a", "birakilan"}));
    EXPECT_EQ(olanlar.size(), 3u);
    EXPECT_FALSE(a.bekliyor());
    a.iptal();  // after it ran: nothing to do
}

TEST_F(TkTest, DegiskenIkiYonlu) {
    auto metin = y->degisken<std::string>("ilk");
    std::vector<std::string> izlenen;
    // Watching starts after the first value was set, so the first text recorded must be the one
    // from ata and not "ilk".
    metin.izle([&](const std::string& s) { izlenen.push_back(s); });
    y->cagir("ttk::entry", ".e", "-textvariable", metin);
    EXPECT_EQ(y->cagir(".e", "get").metin(), "ilk");
    metin.ata("[exec touch x] $y");
    EXPECT_EQ(y->cagir(".e", "get").metin(), "[exec touch x] $y");
    y->cagir(".e", "delete", 0, "end");
    // The edit is a delete and an insert, each of which writes the variable. The watcher may
    // therefore see a value in between, which is why only the first and last entries are checked.
    y->cagir(".e", "insert", 0, "yazıldı");
    EXPECT_EQ(metin.al(), "yazıldı");
    ASSERT_FALSE(izlenen.empty());
    EXPECT_EQ(izlenen.front(), "[exec touch x] $y");
    EXPECT_EQ(izlenen.back(), "yazıldı");

    auto secili = y->degisken<int>(0);
    y->cagir("ttk::checkbutton", ".cb", "-variable", secili, "-onvalue", 1, "-offvalue", 0);
    y->cagir(".cb", "invoke");
    EXPECT_EQ(secili.al(), 1);
    secili.ata(0);
    EXPECT_FALSE(y->cagir(".cb", "instate", "selected").mantik());

    auto oran = y->degisken<double>(0.25);
    y->cagir("set", oran, "2.5");
    EXPECT_DOUBLE_EQ(oran.al(), 2.5);
    // A Tcl variable takes any text, so the set succeeds; the type is checked when C++ reads the
    // value.
    y->cagir("set", oran, "iki");
    EXPECT_THROW(oran.al(), TkHatasi);

    auto kucuk = y->degisken<short>(1);
    // 100000 does not fit a 16-bit short. Cut down it would read as -31072, so al must throw
    // rather than return a wrong number.
    y->cagir("set", kucuk, 100000);
    EXPECT_THROW(kucuk.al(), TkHatasi);

    std::string ad;
    {
        // The Tcl variable lives as long as its handle and is unset when the block ends.
        auto gecici = y->degisken<bool>(true);
        ad = gecici.ad();
        EXPECT_TRUE(y->cagir("info", "exists", ad).mantik());
    }
    EXPECT_FALSE(y->cagir("info", "exists", ad).mantik());
}

TEST_F(TkTest, PostToMainSirayiKorur) {
    constexpr int IS_PARCACIGI = 4, ADET = 300;
    std::vector<std::vector<int>> gelen(IS_PARCACIGI);
    std::vector<int> genel_sira;
    std::atomic<int> sayac{0};
    {
        // The jthreads join when the vector goes out of scope, so by the end of this block all the
        // workers' posts have been made.
        std::vector<std::jthread> isciler;
        for (int t = 0; t < IS_PARCACIGI; ++t)
            isciler.emplace_back([&, t] {
                for (int i = 0; i < ADET; ++i)
                    post_to_main([&, t, i] {
                        // No lock guards this vector: the posted functions run one after another
                        // in the main thread's loop, whichever thread posted them.
                        gelen[t].push_back(i);
                        ++sayac;
                    });
            });
    }
    // Posted from the main thread too, after all of the above.
    post_to_main([&] { genel_sira.push_back(sayac.load()); });
    ASSERT_TRUE(y->bekle([&] { return !genel_sira.empty(); }, velmorak::test::BEKLEME));
    // The function posted last must see the work of all the others: 4 * 300 = 1200.
    EXPECT_EQ(genel_sira.front(), IS_PARCACIGI * ADET);
    // Order is checked within each thread only; how the threads' posts interleave is left open.
    for (int t = 0; t < IS_PARCACIGI; ++t) {
        // An ASSERT, so that a short list ends the test before the loop below reads past its end.
        ASSERT_EQ(gelen[t].size(), static_cast<std::size_t>(ADET));
        for (int i = 0; i < ADET; ++i) EXPECT_EQ(gelen[t][i], i);
    }
}

TEST_F(TkTest, GeriCagriHatasiIsleyiciyeGiderDonguSurer) {
    std::vector<std::pair<std::string, std::string>> hatalar;
    // The handler gets the exception itself, so the type is found by rethrowing it. The catch-all
    // is needed for the thrown int below, which is no std::exception.
    hata_isleyici_kur([&](std::exception_ptr h, std::string_view baglam) {
        try {
            std::rethrow_exception(h);
        } catch (const std::exception& e) {
            hatalar.emplace_back(e.what(), std::string(baglam));
        } catch (...) {
            hatalar.emplace_back("std dışı", std::string(baglam));
        }
    });
    y->cagir("ttk::button", ".b", "-command", y->geri_cagri(".b", [] { throw std::runtime_error("komutta"); }));
    // invoke runs the callback before it returns, yet the exception must go to the handler and not
    // come back through this call.
    EXPECT_NO_THROW(y->cagir(".b", "invoke"));
    y->bagla(".b", "<<Dene>>", [](Olay&) { throw DegerHatasi("olayda"); });
    y->cagir("event", "generate", ".b", "<<Dene>>");
    y->sonra(0, [] { throw 7; }).birak();
    post_to_main([] { throw std::logic_error("postta"); });
    // An error raised by Tcl code alone, with no C++ callback involved, must reach the same
    // handler.
    y->betik("after 0 {error tcl-metni}");
    bool sonraki = false;
    y->sonra(20, [&] { sonraki = true; }).birak();
    // Both conditions matter: the later timer shows that the loop survived the errors, and the
    // count waits for those reported only from the loop.
    ASSERT_TRUE(y->bekle([&] { return sonraki && hatalar.size() >= 5; }, velmorak::test::BEKLEME)) << hatalar.size();

    // Text and context must match in the same record; the order in which the errors arrived does
    // not matter.
    auto var = [&](const std::string& metin, const std::string& baglam) {
        for (auto& [m, b] : hatalar)
            if (m.find(metin) != std::string::npos && b.find(baglam) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(var("komutta", "komut"));
    EXPECT_TRUE(var("olayda", "<<Dene>>"));
    EXPECT_TRUE(var("postta", "post_to_main"));
    // For a Tcl error the context also carries Tcl's stack trace, which names the place that
    // failed.
    EXPECT_TRUE(var("tcl-metni", "tcl: tcl-metni\n    while executing"));
    EXPECT_TRUE(var("std dışı", "after"));
    // Five errors, five reports: none may be reported twice.
    EXPECT_EQ(hatalar.size(), 5u);

    // A handler that throws falls back to stderr; the loop still goes on.
    hata_isleyici_kur([](std::exception_ptr, std::string_view) { throw std::runtime_error("işleyici"); });
    EXPECT_NO_THROW(y->cagir(".b", "invoke"));
    EXPECT_TRUE(y->var_mi(".b"));
}

// Bindings added to one event of a widget run as one script: a press that
// closes the window skips the bindings after it without an error, and while
// the widget stands every one of them runs, a "break" of the last one still
// keeping the event from the bind tags after the widget's own.
TEST_F(TkTest, PencereyiKapatanBasisSonrakiBaglariHatasizAtlar) {
    std::vector<std::string> hatalar, olanlar;
    hata_isleyici_kur([&](std::exception_ptr h, std::string_view) {
        try {
            std::rethrow_exception(h);
        } catch (const std::exception& e) {
            hatalar.emplace_back(e.what());
        }
    });
    // The "all" tag comes last in a widget's bind tags, so its binding shows whether the event was
    // let through.
    y->bagla("all", "<ButtonPress-1>", [&](Olay&) { olanlar.push_back("all"); });
    y->cagir("label", ".a", "-text", "a");
    y->bagla(".a", "<Button-1>", [&](Olay&) { olanlar.push_back("a1"); });
    // <Button-1> and <ButtonPress-1> are two spellings of one event, so this binding must join the
    // one above. It sets kes, so "all" is missing from the expected list.
    y->bagla(".a", "<ButtonPress-1>", [&](Olay& o) { olanlar.push_back("a2"); o.kes = true; }, true);
    y->cagir("toplevel", ".t");
    y->cagir("label", ".t.l", "-text", "kapat");
    // This binding destroys its own widget while the event is still being handled, with another
    // binding waiting behind it.
    y->bagla(".t.l", "<Button-1>", [&](Olay&) {
        olanlar.push_back("kapat");
        y->cagir("destroy", ".t");
    });
    y->bagla(".t.l", "<ButtonPress-1>", [&](Olay&) { olanlar.push_back("sonra"); }, true);
    y->cagir("pack", ".a");
    y->cagir("pack", ".t.l");
    y->cagir("update");

    y->cagir("event", "generate", ".a", "<ButtonPress-1>", "-x", 2, "-y", 2, "-button", 1);
    EXPECT_EQ(olanlar, (std::vector<std::string>{"a1", "a2"}));
    olanlar.clear();
    y->cagir("event", "generate", ".t.l", "<ButtonPress-1>", "-x", 2, "-y", 2, "-button", 1);
    // Tcl reports background errors later, from the event loop. Without this wait the check for no
    // errors could pass before one arrives.
    y->bekle([] { return false; }, 50ms);
    EXPECT_FALSE(y->var_mi(".t"));
    ASSERT_FALSE(olanlar.empty());
    // Whether "all" still sees this press is left open; only the first entry and the absence of
    // "sonra" are fixed.
    EXPECT_EQ(olanlar.front(), "kapat");
    EXPECT_EQ(std::count(olanlar.begin(), olanlar.end(), "sonra"), 0);
    EXPECT_TRUE(hatalar.empty()) << hatalar.front();
}

// A file dialog that Tk could not load (with no descriptor left, Tcl's
// autoloader could not read the index of Tk's library and took it as read
// for good) is no error and no dead end: the call says so in a box and
// comes back as cancelled, and the next one loads the dialog.
TEST_F(TkTest, YuklenemeyenDosyaPenceresiSoylenirSonrakindeYuklenir) {
    // What a read of the index that failed leaves: nothing read, and the
    // path taken as read.
    y->cagir("array", "unset", "::auto_index");
    // Tcl's autoloader skips reading the index while auto_oldpath equals auto_path, so with the
    // index emptied above the dialog's commands cannot be found.
    y->cagir("set", "::tcl::auto_oldpath", y->cagir("set", "::auto_path"));
    // Each dialog that comes up is looked at and ended.
    std::vector<std::string> goruldu;
    // A std::function declared first, because the callback has to name itself to be scheduled
    // again.
    std::function<void()> bak;
    Zamanlayici z;
    // A dialog blocks its caller but keeps the event loop running, so a timer can look for it from
    // inside. After ending one dialog the callback returns without a new timer, so each call that
    // opens one must start it again.
    bak = [&] {
        for (const char* w : {".__tk__messagebox", ".__tk_filedialog"})
            if (y->var_mi(w) && y->cagir("winfo", "viewable", w).mantik()) {
                goruldu.emplace_back(w);
                if (std::string(w) == ".__tk__messagebox") {
                    goruldu.back() += ": " + y->cagir(std::string(w) + ".msg", "cget", "-text").metin();
                    // The message box waits on this variable; setting it ends the box as a press
                    // of its button would.
                    y->cagir("set", "::tk::Priv(button)", "ok");
                } else {
                    // An empty path ends the file dialog as cancelled.
                    y->cagir("set", "::tk::Priv(selectFilePath)", "");
                }
                return;
            }
        z = y->sonra(20, bak);
    };
    // Started before the call, which does not return until its dialog has been ended.
    z = y->sonra(0, bak);
    std::string ilk;
    EXPECT_NO_THROW(ilk = y->cagir("tk_getOpenFile", "-parent", ".", "-title", Ham{"Test"}).metin());
    EXPECT_EQ(ilk, "");
    ASSERT_EQ(goruldu.size(), 1u);
    // rfind from position 0 tests for a prefix, so the command name that Tcl adds at the end is
    // not fixed.
    EXPECT_EQ(goruldu[0].rfind(".__tk__messagebox: Dosya penceresi açılamadı:\ninvalid command name", 0), 0u)
        << goruldu[0];

    // Nothing is repaired between the two calls, so the first one must itself have made the
    // autoloader read the index again.
    z = y->sonra(0, bak);
    EXPECT_EQ(y->cagir("tk_getOpenFile", "-parent", ".", "-title", Ham{"Test"}).metin(), "");
    ASSERT_EQ(goruldu.size(), 2u) << "the file dialog did not load the second time";
    EXPECT_EQ(goruldu[1], ".__tk_filedialog");
    z.iptal();
    // Any other error of a dialog is the caller's.
    EXPECT_THROW(y->cagir("tk_getOpenFile", "-yok", 1), TkHatasi);
}

TEST_F(TkTest, PngResmi) {
    static const unsigned char png[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x16, 0xe3, 0x21, 0x70, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0x00, 0x02, 0xff, 0x01, 0x08, 0x00, 0x01, 0xff,
        0xd9, 0x90, 0xbb, 0x35, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::string ad;
    {
        Resim r = y->png_resmi(png);
        ad = r.ad();
        EXPECT_EQ(y->cagir("image", "width", r).tam(), 1);
        EXPECT_EQ(y->cagir("image", "height", r).tam(), 2);
        // The arguments are x and then y, so this and the next line read the two rows of a picture
        // one pixel wide.
        EXPECT_EQ(y->cagir(r, "get", 0, 0).metinler(), (std::vector<std::string>{"255", "0", "0"}));
        EXPECT_EQ(y->cagir(r, "get", 0, 1).metinler(), (std::vector<std::string>{"0", "0", "255"}));
        // The label still uses the image when its handle ends; the name must leave Tk's list of
        // images all the same.
        y->cagir("ttk::label", ".l", "-image", r);
    }
    // lsearch gives -1 when the name is not found.
    EXPECT_TRUE(y->cagir("lsearch", "-exact", y->cagir("image", "names"), ad).tam() < 0);
    const unsigned char bozuk[] = {0x89, 0x50, 0x4e, 0x47, 1, 2, 3};
    EXPECT_THROW(y->png_resmi(bozuk), TkHatasi);
    EXPECT_THROW(y->png_resmi({}), TkHatasi);
}

// Made without the fixture, so that each round builds and closes its own interpreter in the same
// process. A callback and a timer must work every time, not just in the first round.
TEST(TkYorumlayicilar, ArdArdaKurulupKapanir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    for (int tur = 0; tur < 3; ++tur) {
        Yorumlayici y;
        int tiklama = 0;
        y.cagir("ttk::button", ".b", "-text", "Tamam", "-command", y.geri_cagri(".b", [&] { ++tiklama; }));
        y.cagir(".b", "invoke");
        bool bitti = false;
        y.sonra(5, [&] { bitti = true; }).birak();
        ASSERT_TRUE(y.bekle([&] { return bitti; }, velmorak::test::BEKLEME));
        EXPECT_EQ(tiklama, 1);
    }
}

TEST(TkYorumlayicilar, IsParcacigindanDogrudanCagriReddedilir) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY yok";
    Yorumlayici y;
    // A plain bool is enough, since the thread is joined before the value is read.
    bool reddedildi = false;
    std::thread([&] {
        // Caught inside the thread, because an exception that leaves a thread's function ends the
        // whole program.
        try {
            y.cagir("set", "::x", 1);
        } catch (const TkHatasi&) {
            reddedildi = true;
        }
    }).join();
    EXPECT_TRUE(reddedildi);
}

TEST(TkYaziTipi, WindowsAdlariEslenir) {
    struct Durum {
        const char* windows;
        const char* burada;
    };
    // Case does not matter ("segoe ui"), but the whole name must match: "Arial Black" is not taken
    // for "Arial". Names without a counterpart, the empty one included, come back unchanged.
    for (Durum d : {Durum{"Segoe UI", "DejaVu Sans"}, Durum{"segoe ui", "DejaVu Sans"},
                    Durum{"Consolas", "DejaVu Sans Mono"}, Durum{"Arial", "Liberation Sans"},
                    Durum{"Arial Black", "Arial Black"}, Durum{"TkDefaultFont", "TkDefaultFont"}, Durum{"", ""}})
        EXPECT_EQ(yazi_tipi_esle(d.windows), d.burada) << d.windows;
}

}  // namespace
}  // namespace velmorak::tk::test
