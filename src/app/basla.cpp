#include "app/basla.h"
#include "core/dil.h"

#include "app/uygulama.h"
#include "core/errors.h"
#include "system/gunluk.h"
#include "system/tek_kopya.h"
#include "tk/tk.h"
#include "ui/dil.h"
#include "ui/guncelleme.h"
#include "ui/marka.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace velmorak::app {

bool acilis_turu_mu(const std::string& yol) {
    std::string uz = fs::path(yol).extension().string();
    for (char& c : uz) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* t : {".nest", ".dxf", ".dwg", ".nrp2", ".nrp", ".lxds", ".lxd", ".nsds"})
        if (uz == t) return true;
    return false;
}

namespace {

std::string mutlak(const std::string& yol) {
    std::error_code ec;
    const fs::path m = fs::absolute(fs::path(yol), ec);
    return ec ? yol : m.lexically_normal().string();
}

}  // namespace

KomutSatiri komut_satiri(const std::vector<std::string>& kelimeler) {
    KomutSatiri r;
    for (const std::string& k : kelimeler) {
        if (k.empty()) continue;
        std::error_code ec;
        const fs::file_status durum = fs::status(fs::path(k), ec);
        const bool secenek_gibi = k[0] == '-';
        if (!ec) {
            if (fs::is_regular_file(durum)) r.dosyalar.push_back(mutlak(k));
            continue;  // a folder or another kind of thing: nothing to open
        }
        if (durum.type() == fs::file_type::not_found) {
            // a word of a kind the program opens is a file, "-" or not
            if (acilis_turu_mu(k))
                r.bulunamayanlar.push_back(mutlak(k));
            else if (secenek_gibi)
                r.secenekler.push_back(k);
            continue;
        }
        if (acilis_turu_mu(k))
            r.dosyalar.push_back(mutlak(k));
        else if (secenek_gibi)
            r.secenekler.push_back(k);
    }
    return r;
}

KomutSatiri komut_satiri(int argc, char** argv) {
    std::vector<std::string> kelimeler;
    for (int i = 1; i < argc; ++i) kelimeler.emplace_back(argv[i]);
    return komut_satiri(kelimeler);
}

std::vector<std::string> acilis_dosyalari(int argc, char** argv) {
    return komut_satiri(argc, argv).dosyalar;
}

std::vector<std::string> bilinmeyen_secenekler(int argc, char** argv) {
    return komut_satiri(argc, argv).secenekler;
}

std::vector<std::string> bulunamayan_acilis_dosyalari(int argc, char** argv) {
    return komut_satiri(argc, argv).bulunamayanlar;
}

std::string cevapsiz_devir_metni(const std::vector<std::string>& dosyalar) {
    std::string metin = t("VELMORAK zaten açık.\n\nAçık programın penceresini kullanın.");
    if (dosyalar.empty()) return metin;
    metin += "\n\n";
    metin += t("Açık program yanıt vermedi; şu dosyalar açılmadı:");
    for (const std::string& d : dosyalar) metin += "\n" + oldugu_gibi(d);
    return metin;
}

int kabuk_basla(const char* argv0, const std::vector<std::string>& dosyalar,
                const std::vector<std::string>& bulunamayanlar, const std::vector<std::string>& secenekler) {
    try {
        gunluk_kur();
    } catch (...) {
    }
    try {
        ui::guncelleme::kimlik_ayarla("nest", ui::SURUM);
    } catch (...) {
    }
    tk::Yorumlayici y(argv0);
    Uygulama u(y);
    u._acilis_dosyalari = dosyalar;
    u._bulunamayan_acilis_dosyalari = bulunamayanlar;
    u._bilinmeyen_secenekler = secenekler;
    return u.calistir();
}

int basla(int argc, char** argv) {
    const KomutSatiri komut = komut_satiri(argc, argv);
    const std::vector<std::string>& dosyalar = komut.dosyalar;
    const std::vector<std::string>& bulunamayanlar = komut.bulunamayanlar;
    // Whoever started the program from a terminal reads it there; the
    // screen names them too (Uygulama::komut_satiri_bildir).
    const std::vector<std::string>& secenekler = komut.secenekler;
    for (const std::string& s : secenekler) std::fprintf(stderr, "VELMORAK: bilinmeyen seçenek: %s\n", s.c_str());
    if (!ilk_kopya_mi()) {
        // The missing ones and the options go along: the running copy names
        // them where its user looks (it finds the missing ones itself).
        std::vector<std::string> iletilen = dosyalar;
        iletilen.insert(iletilen.end(), bulunamayanlar.begin(), bulunamayanlar.end());
        if (ilet(iletilen, 8.0, secenekler)) return 0;
        // The running copy did not answer: say so in the language the user
        // chose (the stored choice: this copy shows nothing else), naming
        // the files that neither copy opens.
        try {
            dil::kur();
        } catch (...) {
        }
        const std::string metin = t(cevapsiz_devir_metni(iletilen));
        try {
            tk::Yorumlayici y(argc > 0 ? argv[0] : nullptr);
            y.cagir("wm", "withdraw", ".");
            y.cagir("tk_messageBox", "-parent", ".", "-icon", "info", "-type", "ok", "-title", tk::Ham{"VELMORAK"},
                    "-message", tk::Ham{metin});
            y.cagir("destroy", ".");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s (%s)\n", metin.c_str(), e.what());
        }
        return 0;
    }
    dil::kur();
    return kabuk_basla(argc > 0 ? argv[0] : nullptr, dosyalar, bulunamayanlar, secenekler);
}

}  // namespace velmorak::app
