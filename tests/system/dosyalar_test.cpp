/*
 * Exercises directory creation and whole-file replacement on real files in a temporary folder made
 * by each test. klasor resolves names under the program folder, so that is set before the first
 * call. The kill test forks a writer, stops it at growing delays and reads the target only after
 * the writer has been reaped.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/errors.h"
#include "system/sistem.h"
#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

TEST(Klasor, IkiSeviyeyiOlustururVarOlaniDegistirmez) {
    test::GeciciKlasor k;
    program_klasoru_ayarla(k.yol());
    fs::path yol = klasor("a/b");
    EXPECT_EQ(yol, k.yol() / "a" / "b");
    EXPECT_TRUE(fs::is_directory(yol));
    test::yaz(yol / "icerik", "kalır");
    EXPECT_EQ(klasor("a/b"), yol);
    EXPECT_EQ(test::oku(yol / "icerik"), "kalır");
    test::yaz(k / "engel", "");
    EXPECT_THROW(klasor("engel"), DosyaHatasi);
}

TEST(AtomikYaz, YeniVeVarOlanDosyayiYazarGeciciBirakmaz) {
    test::GeciciKlasor k;
    const fs::path hedef = k / "kurtarma_x.json";
    _atomik_yaz(hedef, "ilk");
    EXPECT_EQ(test::oku(hedef), "ilk");
    _atomik_yaz(hedef, "ikinci");
    EXPECT_EQ(test::oku(hedef), "ikinci");
    EXPECT_FALSE(fs::exists(hedef.string() + ".yaziliyor"));
}

// A writer killed at any moment leaves the target either wholly old or
// wholly new: the child rewrites the file with two large contents in turn
// and is killed mid-way, several times.
TEST(AtomikYaz, YazarkenOldurulenSurecDosyayiBozmaz) {
    test::GeciciKlasor k;
    const fs::path hedef = k / "is.daxtero";
    const std::string a(8 << 20, 'A');
    const std::string b(8 << 20, 'B');
    // Without a whole file in place first, a child killed during its first write would leave no
    // old content for the check to accept.
    _atomik_yaz(hedef, a);
    for (int tur = 0; tur < 6; ++tur) {
        pid_t cocuk = ::fork();
        ASSERT_GE(cocuk, 0);
        if (cocuk == 0) {
            // The child never leaves this loop, so it cannot return into the test framework. It
            // starts with b, because i is 0.
            for (int i = 0;; ++i) _atomik_yaz(hedef, i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + 45 * tur));
        ::kill(cocuk, SIGKILL);
        int durum = 0;
        ::waitpid(cocuk, &durum, 0);
        const std::string icerik = test::oku(hedef);
        EXPECT_TRUE(icerik == a || icerik == b) << "size " << icerik.size() << " in round " << tur;
    }
}

}  // namespace
}  // namespace velmorak
