/*
 * Runs the platform helpers against the real kernel, file system and environment, using forked
 * children, a second thread and temporary folders. The tests share no fixture; what links the
 * steps inside a test is state outside the code, such as environment variables, file modes and a
 * held lock, so their order matters. Forked children leave through _exit, which keeps them out of
 * the test runner's own shutdown.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <X11/X.h>

#include "core/errors.h"
#include "platform/fare_durumu.h"
#include "platform/klasorler.h"
#include "platform/surec.h"
#include "platform/tek_kopya_kilidi.h"
#include "platform/yigin.h"
#include "system/test_ortami.h"

namespace velmorak::platform {

// Outside the anonymous namespace: only exported names reach a stack text.
__attribute__((noinline)) void derinde_bekle(std::atomic<bool>& hazir, std::atomic<bool>& bitir) {
    // Set from inside this function, so a caller that sees it true knows this frame is already on
    // the thread's stack.
    hazir = true;
    while (!bitir) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    asm volatile("" ::: "memory");
}

namespace {

namespace fs = std::filesystem;

TEST(Surec, CanliBitmisVeZombi) {
    EXPECT_TRUE(surec_calisiyor(surec_kimligi()));
    // Process 1 usually belongs to root, so being refused permission to signal it must still count
    // as running.
    EXPECT_TRUE(surec_calisiyor(1));
    // To kill(), 0 and negative numbers mean process groups, so a bare probe with them could
    // succeed without naming one process.
    EXPECT_FALSE(surec_calisiyor(0));
    EXPECT_FALSE(surec_calisiyor(-4));
    // Too wide for a 32-bit pid_t: cut down to its low 32 bits it would become 0.
    EXPECT_FALSE(surec_calisiyor(1L << 40));

    pid_t zombi = ::fork();
    if (zombi == 0) ::_exit(0);
    // Not reaped yet: a zombie has ended all the same.
    bool zombi_bitti = false;
    // The child ends at its own pace, so poll, for at most 200 × 10 ms = 2 s.
    for (int i = 0; i < 200 && !zombi_bitti; ++i) {
        zombi_bitti = !surec_calisiyor(zombi);
        if (!zombi_bitti) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(zombi_bitti);
    int durum = 0;
    ::waitpid(zombi, &durum, 0);
    EXPECT_FALSE(surec_calisiyor(zombi));

    pid_t uyuyan = ::fork();
    if (uyuyan == 0) {
        ::pause();
        ::_exit(0);
    }
    EXPECT_TRUE(surec_calisiyor(uyuyan));
    ::kill(uyuyan, SIGKILL);
    ::waitpid(uyuyan, &durum, 0);
}

TEST(Klasorler, XdgYollariVeOzelCalismaKlasoru) {
    test::GeciciKlasor k;
    ::setenv("HOME", (k / "ev").c_str(), 1);
    ::setenv("XDG_DATA_HOME", "goreli/yol", 1);  // relative values are ignored
    EXPECT_EQ(kullanici_veri_klasoru(), k / "ev" / ".local" / "share");
    ::setenv("XDG_DATA_HOME", (k / "veri").c_str(), 1);
    EXPECT_EQ(kullanici_veri_klasoru(), k / "veri");

    // A runtime folder that others may enter is not used; the fallback is made private.
    fs::create_directories(k / "acik");
    ::chmod((k / "acik").c_str(), 0755);
    ::setenv("XDG_RUNTIME_DIR", (k / "acik").c_str(), 1);
    ::setenv("TMPDIR", k.yol().c_str(), 1);
    fs::path calisma = calisma_klasoru();
    // Mode 0755 lets others in, so the runtime folder is passed over for one under TMPDIR named
    // after the effective user id.
    EXPECT_EQ(calisma, k / ("velmorak-" + std::to_string(::geteuid())));
    struct stat st {};
    ASSERT_EQ(::stat(calisma.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::chmod((k / "acik").c_str(), 0700);
    // The same folder is accepted once its mode is 0700, so the answer follows the present state
    // and not the earlier call.
    EXPECT_EQ(calisma_klasoru(), k / "acik");

    // A loose mode is tightened; a file in the way is an error.
    fs::create_directories(k / "gevsek");
    ::chmod((k / "gevsek").c_str(), 0777);
    ozel_klasor_hazirla(k / "gevsek");
    ASSERT_EQ(::stat((k / "gevsek").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    test::yaz(k / "dosya", "");
    EXPECT_THROW(ozel_klasor_hazirla(k / "dosya"), DosyaHatasi);
    ::unsetenv("TMPDIR");
}

TEST(TekKopyaKilidi, BirSahipVeOluSahibinKilidiSerbest) {
    test::GeciciKlasor k;
    const fs::path kilit = k / "tek_kopya.kilit";
    pid_t cocuk = ::fork();
    if (cocuk == 0) {
        ::_exit(tek_kopya_kilidi_al(kilit) ? 0 : 1);  // takes it and dies
    }
    int durum = 0;
    ::waitpid(cocuk, &durum, 0);
    // Without this, a child that never got the lock would make the next check prove nothing.
    ASSERT_TRUE(WIFEXITED(durum) && WEXITSTATUS(durum) == 0);
    EXPECT_TRUE(tek_kopya_kilidi_al(kilit)) << "the dead holder's lock is free";
    // The result of the call above was dropped, yet the lock must still be held, even against the
    // same process.
    EXPECT_FALSE(tek_kopya_kilidi_al(kilit)) << "held: a second taker is refused";
    struct stat st {};
    ASSERT_EQ(::stat(kilit.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Yigin, BaskaIsParcacigininYiginiOkunur) {
    std::atomic<bool> hazir{false}, bitir{false};
    std::thread is([&] { derinde_bekle(hazir, bitir); });
    while (!hazir) std::this_thread::yield();
    // Must come before bitir is set: the thread has to be alive and still inside derinde_bekle.
    auto adresler = is_parcacigi_yigini(is.native_handle());
    bitir = true;
    is.join();
    // Checked only after join, since a failed ASSERT returns at once and destroying a joinable
    // std::thread ends the program.
    ASSERT_TRUE(adresler.has_value());
    const std::string metin = yigin_metni(*adresler);
    EXPECT_NE(metin.find("derinde_bekle"), std::string::npos) << metin;
    EXPECT_EQ(metin.back(), '\n');
}

TEST(FareDurumu, YalnizSolDugmeninBitiSayilir) {
    struct Durum {
        unsigned int maske;
        bool basili;
    };
    // Caps Lock is LockMask, Num Lock Mod2, Alt Mod1 on X11.
    const Durum durumlar[] = {
        {0, false},
        {Button1Mask, true},
        {Button1Mask | ShiftMask, true},
        {Button1Mask | LockMask | Mod2Mask, true},
        {Button1Mask | Button3Mask | ControlMask | Mod1Mask, true},
        {Button2Mask, false},
        {Button3Mask, false},
        {Button4Mask | Button5Mask, false},
        {Button2Mask | Button3Mask | LockMask | Mod2Mask, false},
        {ShiftMask, false},
        {ControlMask, false},
        {Mod1Mask, false},
        {LockMask | Mod2Mask | Mod5Mask, false},
    };
    // For example 0x112 (button 1, Lock, Mod2) is pressed, while 0x612 (buttons 2 and 3 with the
    // same locks) is not.
    for (const Durum& d : durumlar) EXPECT_EQ(sol_dugme_basili(d.maske), d.basili) << std::hex << d.maske;
    EXPECT_FALSE(fare_dugmesi_basili(nullptr));  // no display: the button counts as up
}

}  // namespace
}  // namespace velmorak::platform
