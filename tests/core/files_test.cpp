#include "core/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "core/errors.h"
#include "ortak/dosya.h"
#include "ortak/gecici_klasor.h"

using namespace velmorak;
namespace fs = std::filesystem;

namespace {

class Dosyalar : public ::testing::Test {
protected:
    test::GeciciKlasor gecici;
    const fs::path klasor = gecici.yol();
};

using test::oku;

std::vector<std::string> dosyalar(const fs::path& k) {
    std::vector<std::string> s;
    for (const auto& e : fs::directory_iterator(k)) s.push_back(e.path().filename().string());
    std::sort(s.begin(), s.end());
    return s;
}

}  // namespace

TEST_F(Dosyalar, AtomikYazYeniVeVarolanDosya) {
    fs::path hedef = klasor / "ayarlar.json";
    atomik_yaz(hedef, "bir");
    EXPECT_EQ("bir", oku(hedef));
    atomik_yaz(hedef, std::string("iki\0x", 5));
    EXPECT_EQ(std::string("iki\0x", 5), oku(hedef));
    EXPECT_FALSE(fs::exists(klasor / "ayarlar.json.tmp"));
    EXPECT_FALSE(fs::exists(klasor / "ayarlar.json.yedek"));
    atomik_yaz(hedef, "");
    EXPECT_EQ("", oku(hedef));
}

TEST_F(Dosyalar, YedekOncekiDosyayiTutar) {
    fs::path hedef = klasor / "ayarlar.json";
    AtomikYazim s;
    s.yedek = true;
    atomik_yaz(hedef, "ilk", s);  // nothing to keep yet
    EXPECT_FALSE(fs::exists(klasor / "ayarlar.json.yedek"));
    atomik_yaz(hedef, "ikinci", s);
    atomik_yaz(hedef, "ucuncu", s);
    EXPECT_EQ("ucuncu", oku(hedef));
    EXPECT_EQ("ikinci", oku(klasor / "ayarlar.json.yedek"));
    EXPECT_EQ(dosyalar(klasor), (std::vector<std::string>{"ayarlar.json", "ayarlar.json.yedek"}));
}

TEST_F(Dosyalar, IzinlerVeEsZamanliYazicilar) {
    fs::path hedef = klasor / "oturumlar.json";
    atomik_yaz(hedef, "gizli");
    fs::permissions(hedef, fs::perms::owner_read | fs::perms::owner_write);
    atomik_yaz(hedef, "yeni gizli");
    // A private file stays private when replaced.
    EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(hedef).permissions());

    // Writers of one target take turns: the file always holds one whole text.
    std::vector<std::thread> isler;
    for (char c : {'a', 'b', 'c', 'd'})
        isler.emplace_back([&, c] {
            for (int i = 0; i < 10; ++i) atomik_yaz(hedef, std::string(200000, c));
        });
    for (auto& i : isler) i.join();
    std::string son = oku(hedef);
    ASSERT_EQ(200000u, son.size());
    EXPECT_EQ(std::string(200000, son[0]), son);
}

// A file made beside its target goes in place only when asked, with the
// bits of the file it replaces; one dropped unfinished leaves nothing, and
// one whose temporary was never written fails naming the target.
TEST_F(Dosyalar, HazirDosyaYalnizTamamlanincaYerineGecer) {
    const fs::path hedef = klasor / "levha_01.nc";
    atomik_yaz(hedef, "eski");
    fs::permissions(hedef, fs::perms::owner_read | fs::perms::owner_write);
    {
        HazirDosya h(hedef);
        EXPECT_EQ(h.gecici().parent_path(), klasor);
        atomik_yaz(h.gecici(), "yeni");
        EXPECT_EQ(oku(hedef), "eski");
        h.tamamla();
    }
    EXPECT_EQ(oku(hedef), "yeni");
    EXPECT_EQ(fs::status(hedef).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    {
        HazirDosya h(hedef);
        atomik_yaz(h.gecici(), "birakilan");
    }
    EXPECT_EQ(oku(hedef), "yeni");
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{"levha_01.nc"});
    HazirDosya bos(klasor / "yok.nc");
    try {
        bos.tamamla();
        ADD_FAILURE() << "no file to put in place";
    } catch (const DosyaHatasi& e) {
        EXPECT_EQ(bos.hedef_adiyla(e.what()).find(bos.gecici().string()), std::string::npos);
        EXPECT_NE(std::string(e.what()).find((klasor / "yok.nc").string()), std::string::npos);
    }
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{"levha_01.nc"});
}

TEST_F(Dosyalar, GeciciUzantiSecilebilir) {
    fs::path hedef = klasor / "kayit.json";
    // Left-over temporary files of earlier crashes (of this version's names
    // and of earlier ones') go when the caller clears them; a user's file
    // that only looks like one stays.
    for (const char* ad : {"kayit.json.yaziliyor", "kayit.json.0a1b2c3d4e.yaziliyor", "kayit.json.benim.yaziliyor",
                           "KAYIT.json.yaziliyor", "kayit.json.0a1b2c3d4.yaziliyor"})
        std::ofstream(klasor / ad) << "yarim";
    AtomikYazim s;
    s.gecici_uzanti = ".yaziliyor";
    atomik_yaz(hedef, "tam", s);
    EXPECT_EQ("tam", oku(hedef));
    std::vector<fs::path> silinen = kalan_gecicileri_temizle({hedef}, s);
    std::sort(silinen.begin(), silinen.end());
    EXPECT_EQ(silinen, (std::vector<fs::path>{klasor / "kayit.json.0a1b2c3d4e.yaziliyor", klasor / "kayit.json.yaziliyor"}));
    EXPECT_EQ(dosyalar(klasor), (std::vector<std::string>{"KAYIT.json.yaziliyor", "kayit.json",
                                                          "kayit.json.0a1b2c3d4.yaziliyor", "kayit.json.benim.yaziliyor"}));
}

// A name near the longest a folder takes still saves: its temporary
// starts with as much of the name as leaves room for the mark, cut where a
// character starts, and a leftover of that form is cleared.
TEST_F(Dosyalar, EnUzunAdlarYazilir) {
    std::string ad;
    for (int i = 0; i < 125; ++i) ad += "ş";  // 250 bytes
    const fs::path hedef = klasor / ad;
    atomik_yaz(hedef, "uzun");
    EXPECT_EQ("uzun", oku(hedef));
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{ad});
    const std::string kalan = ad.substr(0, 240) + ".abcdefghij.tmp";
    std::ofstream(klasor / kalan) << "yarım";
    std::ofstream(klasor / (ad.substr(0, 240) + ".tmp")) << "benim";  // no temporary of this program's
    kalan_geciciyi_sil(hedef);
    EXPECT_EQ(dosyalar(klasor), (std::vector<std::string>{ad.substr(0, 240) + ".tmp", ad}));
}

// Two copies of the program saving one file on a shared folder at once:
// each writes a temporary of its own, so every save that is told it saved
// put a whole file in place, and the file always holds one whole text.
// A cleaner of cut-short writes passes a live writer's temporary by.
TEST_F(Dosyalar, IkiSurecAyniDosyayiYazar) {
    const fs::path hedef = klasor / "is.nest";
    atomik_yaz(hedef, std::string(300000, 'o'));
    std::vector<pid_t> cocuklar;
    for (char c : {'a', 'b', 'c'}) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int kod = 0;
            for (int i = 0; i < 40; ++i) {
                try {
                    atomik_yaz(hedef, std::string(300000, c));
                    // Told it saved: what is there now is whole (this save's
                    // or a later one's).
                    const std::string son = oku(hedef);
                    if (son.size() != 300000 || son != std::string(300000, son[0])) kod = 2;
                } catch (...) {
                    kod = 1;
                }
            }
            ::_exit(kod);
        }
        cocuklar.push_back(pid);
    }
    bool butun = true;
    for (int i = 0; i < 200; ++i) {
        const std::string son = oku(hedef);
        butun = butun && son.size() == 300000 && son == std::string(300000, son[0]);
        (void)kalan_gecicileri_temizle({hedef});  // never a live writer's
    }
    for (pid_t pid : cocuklar) {
        int durum = 0;
        ASSERT_EQ(::waitpid(pid, &durum, 0), pid);
        EXPECT_TRUE(WIFEXITED(durum));
        EXPECT_EQ(WEXITSTATUS(durum), 0) << "1: a save failed, 2: a saved file was broken";
    }
    EXPECT_TRUE(butun);
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{"is.nest"});
}

TEST_F(Dosyalar, YazmaYarimKalirsaEskiDosyaSaglamKalir) {
    fs::path hedef = klasor / "is.nest";
    const std::string eski(10000, 'e');
    atomik_yaz(hedef, eski);

    // Let the temporary file fail half-way: a file size limit makes write()
    // return EFBIG after some bytes, as a full disk would.
    struct sigaction yok {}, onceki {};
    yok.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &yok, &onceki);
    rlimit eski_sinir{};
    ::getrlimit(RLIMIT_FSIZE, &eski_sinir);
    rlimit sinir = eski_sinir;
    sinir.rlim_cur = 4096;
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &sinir));
    bool firlatti = false;
    try {
        atomik_yaz(hedef, std::string(100000, 'y'));
    } catch (const DosyaHatasi& e) {
        firlatti = true;
        EXPECT_EQ(EFBIG, e.hata_no());
        // Named as the caller named it, not by its temporary name.
        EXPECT_NE(std::string(e.what()).find("'" + hedef.string() + "'"), std::string::npos) << e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &eski_sinir);
    ::sigaction(SIGXFSZ, &onceki, nullptr);
    EXPECT_TRUE(firlatti);
    EXPECT_EQ(eski, oku(hedef));
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{"is.nest"});
}

TEST_F(Dosyalar, YazilamayanYerAcikHataVerir) {
    try {
        atomik_yaz(klasor / "yok" / "a.json", "x");
        FAIL();
    } catch (const DosyaHatasi& e) {
        EXPECT_EQ(ENOENT, e.hata_no());
        EXPECT_EQ(std::string(e.what()).rfind("Dosya açılamadı '" + (klasor / "yok" / "a.json").string() + "': ", 0), 0u)
            << e.what();  // the caller's name, not the temporary one
    }
    // The target is a folder: the rename fails and the temporary file goes.
    fs::create_directory(klasor / "klasor");
    EXPECT_THROW(atomik_yaz(klasor / "klasor", "x"), DosyaHatasi);
    EXPECT_EQ(dosyalar(klasor), std::vector<std::string>{"klasor"});
    EXPECT_TRUE(fs::is_directory(klasor / "klasor"));
    EXPECT_THROW(atomik_yaz(klasor / "", "x"), DosyaHatasi);
}

TEST_F(Dosyalar, DosyaOkuYalnizNormalDosya) {
    fs::path p = klasor / "a.txt";
    atomik_yaz(p, "merhaba");
    EXPECT_EQ("merhaba", dosya_oku(p, 7));
    EXPECT_EQ("merhaba", dosya_oku(p, SIZE_MAX));
    EXPECT_THROW(dosya_oku(p, 6), DosyaHatasi);
    atomik_yaz(p, "");
    EXPECT_EQ("", dosya_oku(p, 0));

    fs::path fifo = klasor / "boru";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_THROW(dosya_oku(fifo, 100), DosyaHatasi);  // must not wait for a writer
    EXPECT_THROW(dosya_oku(klasor, 100), DosyaHatasi);
    EXPECT_THROW(dosya_oku("/dev/zero", 100), DosyaHatasi);
    try {
        dosya_oku(klasor / "yok.txt", 100);
        FAIL();
    } catch (const DosyaHatasi& e) {
        EXPECT_EQ(ENOENT, e.hata_no());
        EXPECT_NE(std::string(e.what()).find("yok.txt"), std::string::npos);
    }
}

// An output's first free name: the name itself, else "_2", "_3" beside it;
// a dangling link counts as taken (someone's file may come back there).
TEST_F(Dosyalar, BosYolVarOlanaDokunmaz) {
    const fs::path p = klasor / "parca.dxf";
    EXPECT_EQ(bos_yol(p), p);
    atomik_yaz(p, "x");
    EXPECT_EQ(bos_yol(p), klasor / "parca_2.dxf");
    fs::create_symlink(klasor / "yok", klasor / "parca_2.dxf");
    EXPECT_EQ(bos_yol(p), klasor / "parca_3.dxf");
    EXPECT_EQ(bos_yol(klasor / "uzantisiz"), klasor / "uzantisiz");
}

// Leftovers of writes cut short: only the temporary of a target named, in
// the same case, and only a regular file; a user's own files that look like
// temporaries of the same kind, a folder or a link under such a name stay.
TEST_F(Dosyalar, KalanGecicilerYalnizHedeflerinkiSilinir) {
    for (const char* ad : {"a.lxds.tmp", "A.LXDS.tmp", "mine.lxds.tmp", "C.LXDS.tmp", "d.nrp2.tmp", "a.lxds"})
        std::ofstream(klasor / ad) << "x";
    fs::create_directory(klasor / "k.lxds.tmp");
    fs::create_symlink(klasor / "a.lxds", klasor / "bag.lxds.tmp");
    EXPECT_EQ(kalan_gecicileri_temizle({klasor / "a.lxds", klasor / "b.nrp2", klasor / "k.lxds", klasor / "bag.lxds",
                                        klasor / "a.lxds", klasor / "yok" / "c.lxds"}),
              (std::vector<fs::path>{klasor / "a.lxds.tmp"}));
    std::vector<std::string> kalan;
    for (const auto& e : fs::directory_iterator(klasor)) kalan.push_back(e.path().filename().string());
    std::sort(kalan.begin(), kalan.end());
    EXPECT_EQ(kalan, (std::vector<std::string>{"A.LXDS.tmp", "C.LXDS.tmp", "a.lxds", "bag.lxds.tmp", "d.nrp2.tmp",
                                               "k.lxds.tmp", "mine.lxds.tmp"}));
}
