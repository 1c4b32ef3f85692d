#include "core/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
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
    EXPECT_FALSE(fs::exists(klasor / "ayarlar.json.yedek.tmp"));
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

TEST_F(Dosyalar, GeciciUzantiSecilebilir) {
    fs::path hedef = klasor / "kayit.json";
    // A left-over temporary file from an earlier crash is overwritten.
    std::ofstream(klasor / "kayit.json.yaziliyor") << "yarim";
    AtomikYazim s;
    s.gecici_uzanti = ".yaziliyor";
    atomik_yaz(hedef, "tam", s);
    EXPECT_EQ("tam", oku(hedef));
    EXPECT_FALSE(fs::exists(klasor / "kayit.json.yaziliyor"));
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
    EXPECT_FALSE(fs::exists(klasor / "is.nest.tmp"));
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
    EXPECT_FALSE(fs::exists(klasor / "klasor.tmp"));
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
