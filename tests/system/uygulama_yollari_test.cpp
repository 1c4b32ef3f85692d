#include <gtest/gtest.h>

#include "system/test_ortami.h"
#include "system/uygulama_yollari.h"

namespace velmorak {
namespace {

namespace fs = std::filesystem;

TEST(UygulamaYollari, VeriPrograminYanindaKaynakAgaciYalnizOkunur) {
    // In a child: the folder is decided once per process. The data lie
    // beside the program when its folder takes a file, else in the per-user
    // folder (a user who cannot write the build folder runs the tests too).
    EXPECT_EXIT(
        {
            const bool dogru = [] {
                test::GeciciKlasor k;
                test::xdg_yonlendir(k.yol());
                const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
                const fs::path beklenen = _klasore_gercekten_yazilabiliyor_mu(exe) ? exe : _appdata_yedek_klasoru();
                const fs::path veri = program_klasoru();
                return veri == beklenen && fs::exists(kaynak_klasoru() / "CMakeLists.txt") && veri != kaynak_klasoru() &&
                       !fs::exists(kaynak_klasoru() / ".yazma_testi.tmp");
            }();
            std::exit(dogru ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(UygulamaYollari, KuruluProgramYazabildigiKlasoruSecer) {
    test::GeciciKlasor k;
    test::xdg_yonlendir(k.yol());
    const fs::path exe = k / "program";
    fs::create_directories(exe);
    test::yaz(exe / ".yazma_testi.tmp", "önceki çalışmadan kalmış");
    EXPECT_EQ(_kurulu_program_klasoru(exe), exe);
    EXPECT_FALSE(fs::exists(exe / ".yazma_testi.tmp"));

    // A folder that cannot take a file (here a file stands in its place):
    // the per-user folder, created on the way.
    const fs::path engel = k / "korunan";
    test::yaz(engel, "");
    EXPECT_FALSE(_klasore_gercekten_yazilabiliyor_mu(engel));
    const fs::path yedek = k / "XDG_DATA_HOME" / "Tolvessa";
    EXPECT_EQ(_appdata_yedek_klasoru(), yedek);
    EXPECT_EQ(_kurulu_program_klasoru(engel), yedek);
    EXPECT_TRUE(fs::is_directory(yedek));
}

TEST(UygulamaYollari, AyarlananKlasorSabitKalir) {
    test::GeciciKlasor k;
    program_klasoru_ayarla(k / "veri");
    EXPECT_EQ(program_klasoru(), k / "veri");
    EXPECT_TRUE(fs::is_directory(k / "veri"));
    EXPECT_EQ(program_klasoru(), program_klasoru());
}

}  // namespace
}  // namespace velmorak
